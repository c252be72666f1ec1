#pragma once
// Numbers taken from field texts where the lenient reading (leading number, 0 otherwise) is
// not what the window wants: the strict reading of a whole text, and the weight shown.

#include <optional>
#include <string_view>

namespace rz {

// The whole text as a number: spaces around it allowed, an optional sign, digits and at most
// one decimal point. A blank text is 0; any other text gives nothing.
std::optional<double> Strict_number(std::string_view text);

// The weight in the weight box as a whole number, halves to the even neighbour; 0 for a text
// that is no weight ("ERRORE", "RESET", "-------"). It is held wider than 16 bits: the box
// shows up to 65535 divisions times the step, and a zero calibration moves exactly this
// weight into the dead load.
long long Weight_shown(std::string_view peso);

} // namespace rz
