// A list line's value is read as the leading number of its text, the way the files of earlier
// releases were read: "2.5" selects 2, "3.5" selects 4, "abc" selects 0. The number is worked
// out on its decimal digits, not through a double, so no digit string rounds wrongly and no
// length of digits or exponent can overflow; and no locale is asked, so a desktop set to a
// decimal comma still reads "2.5" as two and a half.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "files/setup_file.h"

namespace rz {
namespace {

// value = digits x 10^exponent
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Past every exponent that could still matter, so the sum with the point's shift stays small.
constexpr std::int64_t Exponent_bound = 1'000'000;

// An exponent counts when "E" or "e" is followed by digits (sign optional), as those readers
// took "1E2" for 100; "2E" or "2E+" is just 2 followed by text.
std::size_t Read_exponent(std::string_view text, std::size_t pos, std::int64_t& exponent) {
    std::size_t at = pos + 1;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || !Is_digit(text[at])) return pos;
    std::int64_t value = 0;
    for (; at < text.size() && Is_digit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), Exponent_bound);
    exponent += negative ? -value : value;
    return at;
}

// The number at the start of `text` after blanks; no digits when there is none.
Decimal Leading_number(std::string_view text) {
    Decimal number;
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos) return number;
    if (text[pos] == '+' || text[pos] == '-') number.negative = text[pos++] == '-';
    for (; pos < text.size() && Is_digit(text[pos]); ++pos)
        number.digits += text[pos];
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && Is_digit(text[pos]); ++pos) {
            number.digits += text[pos];
            --number.exponent;
        }
    }
    if (number.digits.empty()) return number;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e'))
        Read_exponent(text, pos, number.exponent);
    return number;
}

// Rounds the magnitude to the nearest whole number, halves to the even one; anything of
// eleven digits or more comes back as a number past the int range.
std::int64_t Rounded_magnitude(const Decimal& number) {
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::string digits = number.digits.substr(first);
    const std::int64_t whole_digits = static_cast<std::int64_t>(digits.size()) + number.exponent;
    constexpr std::int64_t Past_int = std::int64_t{INT_MAX} + 1;
    if (whole_digits > 10) return Past_int;

    std::int64_t whole = 0;
    for (std::int64_t i = 0; i < whole_digits; ++i)
        whole = whole * 10 + (i < static_cast<std::int64_t>(digits.size()) ? digits[i] - '0' : 0);
    if (whole_digits < 0 || whole_digits >= static_cast<std::int64_t>(digits.size())) return whole;

    const std::string_view fraction = std::string_view(digits).substr(whole_digits);
    const bool above_half =
        fraction[0] > '5' ||
        (fraction[0] == '5' && fraction.find_first_not_of('0', 1) != std::string_view::npos);
    const bool exact_half = fraction[0] == '5' && !above_half;
    return whole + ((above_half || (exact_half && whole % 2 == 1)) ? 1 : 0);
}

} // namespace

int List_index_of(std::string_view value) {
    const Decimal number = Leading_number(value);
    const std::int64_t magnitude = Rounded_magnitude(number);
    const std::int64_t signed_value = number.negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(signed_value, INT_MIN, INT_MAX));
}

} // namespace rz
