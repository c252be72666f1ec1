/*
 * Reads numbers from field texts. The strict reading trims surrounding spaces, checks the
 * characters by hand and only then converts. The weight reading rounds and clamps the value into a
 * long long.
 */
#include "field_numbers.h"

#include <cmath>
#include <string>

#include "protocol/conversions.h"

namespace rz {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // An empty or all-space text gives an empty view, which Strict_number reads as 0.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Is_number(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    // A sign or a point alone, like "-" or ".", has no digit and is refused.
    return digits;
}

} // namespace

std::optional<double> Strict_number(std::string_view text) {
    const std::string_view number = Trimmed(text);
    if (number.empty()) return 0.0;
    if (!Is_number(number)) return std::nullopt;
    return Numeric_value(number);
}

long long Weight_shown(std::string_view peso) {
    // The box never holds more than a few digits; the bound only keeps the conversion defined
    // for whatever text arrives.
    constexpr double Bound = 1e15;
    // Rounding follows the current mode, which by default sends ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double value = std::nearbyint(Numeric_value(peso));
    if (value > Bound) return static_cast<long long>(Bound);
    if (value < -Bound) return static_cast<long long>(-Bound);
    return static_cast<long long>(value);
}

} // namespace rz
