// The output tests and the analog adjustment, as the loop runs them for the instrument at
// Current_addr.
#include "setup/setup_loop.h"

namespace rz {

bool Setup_loop::Start_relay_test(bool output1_on, bool output2_on) {
    return tests_.start_relay_test(address(), output1_on, output2_on);
}

bool Setup_loop::Set_relays(bool output1_on, bool output2_on) {
    return tests_.set_relays(address(), output1_on, output2_on);
}

// The end of the mode in slot 1, both outputs OFF behind it in slot 2.
void Setup_loop::End_relay_test() {
    Queue_end_test(true);
}

bool Setup_loop::Start_analog_test() {
    return tests_.start_analog_test(address());
}

bool Setup_loop::Set_analog_level(int percent) {
    return tests_.set_analog_level(address(), percent);
}

void Setup_loop::End_analog_test() {
    Queue_end_test();
}

bool Setup_loop::Adjust_analog(Analog_row row, int count) {
    return tests_.adjust_analog(address(), row, count);
}

} // namespace rz
