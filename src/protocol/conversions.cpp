#include "conversions.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "codec.h"

namespace rz {

namespace {

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Removes the first decimal point; returns how many digits stood after it. Only digits
// count: the setup window's fields let spaces through, and a space is no decimal.
int Remove_point(std::string& text) {
    const auto point = text.find('.');
    if (point == std::string::npos) return 0;
    text.erase(point, 1);
    return static_cast<int>(
        std::count_if(text.begin() + static_cast<std::ptrdiff_t>(point), text.end(), Is_digit));
}

// Drops the last decimal. Spaces after it may stay: the value skips them.
void Drop_last_digit(std::string& text) {
    const auto last = std::find_if(text.rbegin(), text.rend(), Is_digit);
    if (last != text.rend()) text.erase(std::next(last).base());
}

// A number as the old platform wrote it, with "." for the point whatever the desktop's
// language: Qt sets the C library's locale from the environment, and strtod would then stop
// at the "." of "2.5" on an Italian desktop. Out of range reads as 0.
double Plain_number(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() ? value : 0.0;
}

// The text as general format prints it and reads it back, so that a quotient is rounded
// exactly as its printed form would be.
double Through_general_format(double value) {
    return Plain_number(General_format(value));
}

} // namespace

double Numeric_value(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t') compact += c;

    std::string number;
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '-' || compact[i] == '+')) number += compact[i++];
    bool digits = false;
    while (i < compact.size() && Is_digit(compact[i]))
        number += compact[i++], digits = true;
    if (i < compact.size() && compact[i] == '.') {
        number += compact[i++];
        while (i < compact.size() && Is_digit(compact[i]))
            number += compact[i++], digits = true;
    }
    if (!digits) return 0.0;
    if (i < compact.size() &&
        (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '-' || compact[j] == '+'))
            exponent += compact[j++];
        bool exponent_digits = false;
        while (j < compact.size() && Is_digit(compact[j]) && exponent.size() < 6)
            exponent += compact[j++], exponent_digits = true;
        if (exponent_digits) number += exponent;
    }
    const double value = Plain_number(number);
    return std::isfinite(value) ? value : 0.0;
}

std::string Value_to_reg(double value) {
    if (!std::isfinite(value)) return "0000";
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    // The low 16 bits of the two's complement form equal the value modulo 65536, which is
    // exact in a double for any integer-valued double.
    double low = std::fmod(rounded, 65536.0);
    if (low < 0) low += 65536.0;
    return Hex4(static_cast<long long>(low));
}

std::string Text_to_reg(std::string_view text) {
    std::string digits(text);
    Remove_point(digits);
    return Value_to_reg(Numeric_value(digits));
}

std::string Weight_to_reg(std::string_view text, Scaling scaling) {
    return Value_to_reg(Weight_divisions(text, scaling));
}

double Weight_divisions(std::string_view text, Scaling scaling) {
    std::string digits(text);
    int after = Remove_point(digits);
    // Down to the instrument's decimals, none included: with none, the figures after the
    // point would otherwise multiply the weight by ten for each of them.
    while (after < scaling.dec)
        digits += '0', ++after;
    while (after > scaling.dec)
        Drop_last_digit(digits), --after;
    double value = Numeric_value(digits);
    if (scaling.div != 0 && value != 0) value = Through_general_format(value / scaling.div);
    return value;
}

std::string Tenths_to_reg(std::string_view text) {
    std::string digits(text);
    int after = Remove_point(digits);
    if (after == 0) digits += '0';
    while (after > 1)
        Drop_last_digit(digits), --after;
    return Value_to_reg(Numeric_value(digits));
}

std::string Pad_display(std::string_view text) {
    std::string padded(text);
    if (padded.size() < 7) padded.insert(0, 7 - padded.size(), ' ');
    return padded;
}

std::string Reg_to_display(std::string_view text, int dec_count) {
    std::string digits(text);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.erase(0, 1);
    if (dec_count > 0) {
        const std::size_t need = static_cast<std::size_t>(dec_count) + 1;
        if (digits.size() < need) digits.insert(0, need - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(dec_count), ".");
    }
    if (negative) digits.insert(0, "-");
    return Pad_display(digits);
}

std::string General_format(double value) {
    if (!std::isfinite(value)) return "0";
    // As "%.15G" prints it ("62.5", "1E+15"), but with "." whatever the locale.
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    std::string result(text, end);
    for (char& c : result)
        if (c == 'e') c = 'E';
    return result == "-0" ? "0" : result;
}

} // namespace rz

namespace rz {

bool Fraction_held(std::string_view text, int dec_count) {
    if (dec_count != 0) return true;
    const auto point = text.find('.');
    if (point == std::string_view::npos) return true;
    for (char c : text.substr(point + 1))
        if (c >= '1' && c <= '9') return false;
    return true;
}

} // namespace rz
