#pragma once
// The display division code (register 0x1050): codes 0 to 14, from step 0.001 to step 50.

#include <array>
#include <string_view>

#include "protocol/conversions.h"

namespace rz {

inline constexpr int Division_codes = 15;

// "0.001" .. "50"; the same texts in both languages.
extern const std::array<std::string_view, Division_codes> Division_texts;

// Step and decimals of a division code; {0, 0} (not read) for codes outside 0..14.
Scaling Division_scaling(int code);

} // namespace rz

namespace rz {
struct Shared_state;
// Fills Div_value and Dec_count of Current_addr from a division code; codes outside 0..14
// clear both, which marks the division as not read.
void Set_division(Shared_state& state, int code);
} // namespace rz
