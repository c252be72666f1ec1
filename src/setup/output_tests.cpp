// Driving the outputs by hand: the relay output test, the analog output test and the
// adjustment of the analog trims. Each first switches the instrument into its mode through
// 0x0802 (slot 1) and then writes its value (slot 2), which Serve_slot2 sends once the mode
// is acknowledged; 0x0802 = 0 ends any of them.
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/output_levels.h"
#include "setup/setup_loop.h"

namespace rz {

void Setup_loop::queue_coils(bool output1_on, bool output2_on) {
    const int bits = (output1_on ? 1 : 0) | (output2_on ? 2 : 0);
    // Coils 0 and 1, one data byte: bit 0 output 1, bit 1 output 2.
    state_.Write_slot2 =
        Build_request(state_.Current_addr, "0F", Hex4(0) + Hex4(2) + Hex2(1) + Hex2(bits));
    state_.Write_pending = true;
}

// The two tests exclude each other: each drives what the other would read back.
bool Setup_loop::Start_relay_test(bool output1_on, bool output2_on) {
    if (analog_test_) return false;
    queue_single(state_.Write_slot1, Test_register, Test_relays);
    queue_coils(output1_on, output2_on);
    relay_test_ = true;
    return true;
}

bool Setup_loop::Set_relays(bool output1_on, bool output2_on) {
    if (!relay_test_) return false;
    queue_coils(output1_on, output2_on);
    return true;
}

// Both outputs OFF first in slot 2; the end of the mode in slot 1 goes out before it.
void Setup_loop::End_relay_test() {
    queue_coils(false, false);
    Queue_end_test();
}

bool Setup_loop::Start_analog_test() {
    if (relay_test_) return false;
    queue_single(state_.Write_slot1, Test_register, Test_analog);
    analog_test_ = true;
    return Set_analog_level(0);
}

bool Setup_loop::Set_analog_level(int percent) {
    if (!analog_test_ || percent < 0 || percent > Level_max) return false;
    queue_single(state_.Write_slot2, Analog_level_register, percent * Analog_level_per_cent);
    return true;
}

void Setup_loop::End_analog_test() {
    Queue_end_test();
}

// The mode is entered once per row: later presses of the same row only write the trim.
bool Setup_loop::Adjust_analog(Analog_row row, int count) {
    if (count < 0 || count > Trim_max) return false;
    const int mode = static_cast<int>(row);
    if (state_.Analog_adjust != mode) {
        queue_single(state_.Write_slot1, Test_register,
                     row == Analog_row::Zero ? Test_analog_zero : Test_analog_span);
        state_.Analog_adjust = mode;
    }
    queue_single(state_.Write_slot2, row == Analog_row::Zero ? Offzero_register : Offfs_register,
                 count);
    return true;
}

} // namespace rz
