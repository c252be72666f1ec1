#pragma once
// The texts of the instrument's live values, as the monitor's cells and the setup window's
// status area show them.

#include <string>

namespace rz {

// The state text for a status byte whose weight cannot be shown (bits 0x10, 0x20, 0x40, the
// first of them deciding); empty when the weight can be shown.
std::string Status_text(int status_byte);

// A weight register (divisions, unsigned) times the step, with "-" when the sign bit says so
// and the value is not 0, decimals inserted, padded to 7 characters.
std::string Weight_text(int reg, int div_value, int dec_count, bool negative);

// Converter points from the 32-bit register pair (16 x points, offset by 131000 points),
// padded to 7 characters: 2096000 gives "      0", 2095984 gives "     -1".
std::string Points_text(int high, int low);

// The input signal in thousandths of mV/V as "x.yyy", "-" in front when the status says the
// signal is negative and it is not 0, padded to 7 characters.
std::string Signal_text(int reg, bool negative);

// The firmware version register as the instrument shows it: 23 gives "2.3", 5 gives "0.5".
std::string Version_text(int reg);

} // namespace rz
