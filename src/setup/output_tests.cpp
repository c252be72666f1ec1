#include "setup/output_tests.h"

#include "bus/group_frames.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/output_levels.h"

namespace rz {

namespace {

// Coils 0 and 1, one data byte: bit 0 output 1, bit 1 output 2.
std::string Coils_frame(int address, bool output1_on, bool output2_on) {
    const int bits = (output1_on ? 1 : 0) | (output2_on ? 2 : 0);
    return Build_request(address, "0F", Hex4(0) + Hex4(2) + Hex2(1) + Hex2(bits));
}

} // namespace

// A value that needs its mode goes alone while the mode is in force (or queued to be), or
// else behind the mode, as one unit with it: never without it.
void Output_tests::in_mode(int address, int mode, const std::string& value) {
    if (slots_.mode_at_tail() == mode)
        slots_.put(Write_unit{{}, value, mode});
    else
        slots_.put(Write_unit{Single_write_frame(address, Test_register, mode), value});
}

// The two tests exclude each other: each drives what the other would read back.
bool Output_tests::start_relay_test(int address, bool output1_on, bool output2_on) {
    if (analog_test_) return false;
    slots_.put(Write_unit{Single_write_frame(address, Test_register, Test_relays),
                          Coils_frame(address, output1_on, output2_on)});
    relay_test_ = true;
    return true;
}

bool Output_tests::set_relays(int address, bool output1_on, bool output2_on) {
    if (!relay_test_) return false;
    in_mode(address, Test_relays, Coils_frame(address, output1_on, output2_on));
    return true;
}

std::string Output_tests::relays_off_frame(int address) {
    return Coils_frame(address, false, false);
}

bool Output_tests::start_analog_test(int address) {
    if (relay_test_) return false;
    slots_.put(Write_unit{Single_write_frame(address, Test_register, Test_analog),
                          Single_write_frame(address, Analog_level_register, 0)});
    analog_test_ = true;
    return true;
}

bool Output_tests::set_analog_level(int address, int percent) {
    if (!analog_test_ || percent < 0 || percent > Level_max) return false;
    in_mode(address, Test_analog,
            Single_write_frame(address, Analog_level_register, percent * Analog_level_per_cent));
    return true;
}

// The mode is entered once per row: later presses of the same row only write the trim, as
// long as the instrument acknowledged the mode and was not told to end it.
bool Output_tests::adjust_analog(int address, Analog_row row, int count) {
    if (count < 0 || count > Trim_max) return false;
    const bool zero = row == Analog_row::Zero;
    in_mode(address, zero ? Test_analog_zero : Test_analog_span,
            Single_write_frame(address, zero ? Offzero_register : Offfs_register, count));
    return true;
}

int Output_tests::Analog_adjust() const {
    switch (slots_.mode()) {
    case Test_analog_zero:
        return static_cast<int>(Analog_row::Zero);
    case Test_analog_span:
        return static_cast<int>(Analog_row::Full_scale);
    default:
        return 0;
    }
}

void Output_tests::ended() {
    relay_test_ = false;
    analog_test_ = false;
}

} // namespace rz
