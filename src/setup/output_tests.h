#pragma once
// Driving the outputs by hand: the relay output test, the analog output test and the
// adjustment of the analog trims. Each first switches the instrument into its mode through
// 0x0802 (slot 1) and then writes its value (slot 2), which goes out once the mode is
// acknowledged: the two are one unit of the write slots, and the mode counts as entered only
// once acknowledged (Write_slots::mode). It owns which test the user started; ending them is
// the loop's end of test.

#include <string>

#include "bus/write_slots.h"

namespace rz {

// The two rows of the analog adjustment: zero trim (mode 1), full-scale trim (mode 2).
enum class Analog_row { Zero = 1, Full_scale = 2 };

class Output_tests {
public:
    explicit Output_tests(Write_slots& write_slots) : slots_(write_slots) {}

    // A start is refused while the other test runs; relay states and levels only go out while
    // their test runs; levels are 0 to 100 per cent, trims 0 to 64000.
    bool start_relay_test(int address, bool output1_on, bool output2_on);
    bool set_relays(int address, bool output1_on, bool output2_on);
    bool start_analog_test(int address);
    bool set_analog_level(int address, int percent);
    bool adjust_analog(int address, Analog_row row, int count);
    // Both outputs OFF, which the end of the relay test carries behind it.
    static std::string relays_off_frame(int address);
    // The user's test ended (the end of mode is queued): no relay or level goes out for it.
    void ended();

    bool relay_test_running() const { return relay_test_; }
    bool analog_test_running() const { return analog_test_; }
    // The adjustment mode the instrument acknowledged and was not told to end: 0 none, else
    // the row's mode.
    int Analog_adjust() const;

private:
    void in_mode(int address, int mode, const std::string& value);

    Write_slots& slots_;
    bool relay_test_ = false;
    bool analog_test_ = false;
};

} // namespace rz
