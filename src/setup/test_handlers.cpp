// The test tab's and the analog adjustment's buttons, as the setup controller hands them to
// the loop: the window has changed already, the loop queues the frames.
#include "setup/setup_controller.h"
#include "setup/setup_loop.h"
#include "setup/ui/form1.h"

namespace rz {

void Setup_controller::connect_tests() {
    Form1* window = window_.get();
    const auto post = [this](Setup_loop::Request request) { loop_->post(std::move(request)); };
    connect(window, &Form1::relay_test_started, this, [post](bool one, bool two) {
        post([one, two](Setup_loop& loop) { loop.Start_relay_test(one, two); });
    });
    connect(window, &Form1::relays_changed, this, [post](bool one, bool two) {
        post([one, two](Setup_loop& loop) { loop.Set_relays(one, two); });
    });
    connect(window, &Form1::relay_test_ended, this,
            [post] { post([](Setup_loop& loop) { loop.End_relay_test(); }); });
    connect(window, &Form1::analog_test_started, this,
            [post] { post([](Setup_loop& loop) { loop.Start_analog_test(); }); });
    connect(window, &Form1::analog_level_changed, this, [post](int percent) {
        post([percent](Setup_loop& loop) { loop.Set_analog_level(percent); });
    });
    connect(window, &Form1::analog_test_ended, this,
            [post] { post([](Setup_loop& loop) { loop.End_analog_test(); }); });
    connect(window, &Form1::analog_adjusted, this, [post](int row, int count) {
        post([row, count](Setup_loop& loop) {
            loop.Adjust_analog(static_cast<Analog_row>(row), count);
        });
    });
}

} // namespace rz
