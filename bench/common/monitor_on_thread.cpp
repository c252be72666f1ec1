/*
 * Assembles the monitor's polling parts without the window and runs their cycle on an exchange
 * thread. The destructor ends that thread before the members it works on are destroyed.
 */
#include "monitor_on_thread.h"

#include <array>

namespace rz::bench {

Monitor_on_thread::Monitor_on_thread(const QString& device, int instruments) {
    // Address a sits in slot a - 1, so 3 instruments tick slots 0 to 2 and leave the rest off.
    std::array<bool, Bus_size> enabled{};
    for (int a = 1; a <= instruments; ++a)
        enabled[a - 1] = true;
    cycle_.Load_enabled(enabled);
    board_.take_changes();
    thread_ = std::make_unique<Exchange_thread>(link_, loop_, device);
    cycle_.set_pause([this](int ms) { thread_->pause(ms); });
    thread_->start();
}

// The thread ends before the parts it runs.
Monitor_on_thread::~Monitor_on_thread() {
    thread_.reset();
}

int Monitor_on_thread::failures() const {
    int failed = 0;
    // Fail_count is indexed by address, from 1 to Bus_size.
    for (int a = 1; a <= Bus_size; ++a)
        failed += state_.Fail_count[a];
    return failed;
}

} // namespace rz::bench
