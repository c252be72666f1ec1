#pragma once
// One instrument's reading as a polling pass left it: the text its monitor cell shows, the
// status byte behind it and the decimals of its division. What the weight feed publishes.

#include <optional>
#include <string>

namespace rz {

struct Instrument_reading {
    int address = 0;
    std::string text;          // as the cell shows it: a weight, a state text or the error mark
    std::optional<int> status; // none when the instrument stopped answering (the error mark)
    int decimals = 0;
    bool operator==(const Instrument_reading&) const = default;
};

} // namespace rz
