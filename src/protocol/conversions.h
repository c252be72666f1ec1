#pragma once
// Conversions between the texts the user sees and the four hex digits of a register.
// Each takes its text as a parameter and returns the result.

#include <string>
#include <string_view>

namespace rz {

// Division step and decimals of one instrument (its Div_value and Dec_count entries).
struct Scaling {
    int div = 0; // 0 while the division code has not been read
    int dec = 0;
    bool operator==(const Scaling&) const = default;
};

// Numeric value of a text: spaces anywhere are ignored, an optional leading sign, digits,
// an optional decimal point and exponent; reading stops at the first other character.
// Empty text is 0.
double Numeric_value(std::string_view text);

// Nearest integer (halves to the even neighbour), as the four hex digits of its low 16 bits.
std::string Value_to_reg(double value);

std::string Text_to_reg(std::string_view text);
std::string Weight_to_reg(std::string_view text, Scaling scaling);
// The divisions a weight text counts, before they are put into a register's 16 bits.
double Weight_divisions(std::string_view text, Scaling scaling);
std::string Tenths_to_reg(std::string_view text);

// Whether an instrument with `dec_count` decimals can hold the weight the text gives: one
// without decimals holds no fraction but zeros ("1000.0" is 1000, "1000.5" it cannot hold).
bool Fraction_held(std::string_view text, int dec_count);

// Integer text to display text: decimals inserted, sign kept, padded to 7 characters.
std::string Reg_to_display(std::string_view text, int dec_count);
// Pads on the left with spaces to at least 7 characters.
std::string Pad_display(std::string_view text);

// The value as the old platform printed a number in general format: at most 15
// significant digits, no trailing zeros ("62.5", "210", "-3").
std::string General_format(double value);

} // namespace rz
