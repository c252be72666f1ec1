#pragma once
// The level of the analog output test and the trims of the analog adjustment as their
// buttons change them. The window shows the result at once; the loop writes it.

#include <string>
#include <string_view>

namespace rz {

inline constexpr int Level_max = 100;  // per cent of the analog full scale
inline constexpr int Trim_max = 64000; // raw trim counts of 0x4003 and 0x4004

enum class Step_button { Down_one, Up_one, Down_many, Up_many }; // "<", ">", "<<", ">>"

// The level after a button: from the number at the start of `PercAna` (0 when there is none),
// one or ten per cent, never outside 0 to 100.
int Level_after(std::string_view perc_ana, Step_button button);
// `PercAna` as the buttons fill it: "  0", " 10", "100".
std::string Level_text(int percent);

// The trim after a button: from the whole number in the field (0 when there is none), one or
// twenty counts, never outside 0 to 64000. ">>" from 63081 up jumps to 64000.
int Trim_after(std::string_view trim, Step_button button);

} // namespace rz
