#include "setup/output_tests.h"

#include "bus/group_frames.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/output_levels.h"

namespace rz {

void Output_tests::queue_coils(int address, bool output1_on, bool output2_on) {
    const int bits = (output1_on ? 1 : 0) | (output2_on ? 2 : 0);
    // Coils 0 and 1, one data byte: bit 0 output 1, bit 1 output 2.
    slots_.put_second(Build_request(address, "0F", Hex4(0) + Hex4(2) + Hex2(1) + Hex2(bits)));
}

// The two tests exclude each other: each drives what the other would read back.
bool Output_tests::start_relay_test(int address, bool output1_on, bool output2_on) {
    if (analog_test_) return false;
    slots_.put_first(Single_write_frame(address, Test_register, Test_relays));
    queue_coils(address, output1_on, output2_on);
    relay_test_ = true;
    return true;
}

bool Output_tests::set_relays(int address, bool output1_on, bool output2_on) {
    if (!relay_test_) return false;
    queue_coils(address, output1_on, output2_on);
    return true;
}

void Output_tests::relays_off(int address) {
    queue_coils(address, false, false);
}

bool Output_tests::start_analog_test(int address) {
    if (relay_test_) return false;
    slots_.put_first(Single_write_frame(address, Test_register, Test_analog));
    analog_test_ = true;
    return set_analog_level(address, 0);
}

bool Output_tests::set_analog_level(int address, int percent) {
    if (!analog_test_ || percent < 0 || percent > Level_max) return false;
    slots_.put_second(
        Single_write_frame(address, Analog_level_register, percent * Analog_level_per_cent));
    return true;
}

// The mode is entered once per row: later presses of the same row only write the trim.
bool Output_tests::adjust_analog(int address, Analog_row row, int count) {
    if (count < 0 || count > Trim_max) return false;
    const int mode = static_cast<int>(row);
    if (analog_adjust_ != mode) {
        slots_.put_first(Single_write_frame(
            address, Test_register, row == Analog_row::Zero ? Test_analog_zero : Test_analog_span));
        analog_adjust_ = mode;
    }
    slots_.put_second(Single_write_frame(
        address, row == Analog_row::Zero ? Offzero_register : Offfs_register, count));
    return true;
}

void Output_tests::ended() {
    relay_test_ = false;
    analog_test_ = false;
    analog_adjust_ = 0;
}

} // namespace rz
