/*
 * Turns the level and trim buttons into the next value. Each step starts from the field's current
 * text, is bounded by the button's case, and is then rounded and clamped by Whole_within.
 */
#include "output_levels.h"

#include <algorithm>
#include <cmath>

#include "protocol/conversions.h"
#include "setup/field_numbers.h"

namespace rz {

namespace {

// A field typed past its limit (the entry rules normally keep the focus there) still gives a
// value inside the limits.
int Whole_within(double value, int high) {
    // Clamps first, then rounds: 100.6 gives 100, and 99.6 gives 100 under the default rounding
    // mode.
    return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, static_cast<double>(high))));
}

} // namespace

int Level_after(std::string_view perc_ana, Step_button button) {
    const double p = Numeric_value(perc_ana);
    switch (button) {
    case Step_button::Up_one:
        return Whole_within(p < Level_max ? p + 1 : Level_max, Level_max);
    case Step_button::Down_one:
        // At 1 or below the level drops to 0, so 0.5 gives 0 rather than -0.5.
        return Whole_within(p > 1 ? p - 1 : 0, Level_max);
    case Step_button::Up_many:
        return Whole_within(p < 90 ? p + 10 : Level_max, Level_max);
    case Step_button::Down_many:
        return Whole_within(p > 9 ? p - 10 : 0, Level_max);
    }
    return 0;
}

std::string Level_text(int percent) {
    std::string text = General_format(percent);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return text;
}

int Trim_after(std::string_view trim, Step_button button) {
    const double v = Strict_number(trim).value_or(0);
    switch (button) {
    case Step_button::Up_one:
        return Whole_within(v < Trim_max ? v + 1 : v, Trim_max);
    case Step_button::Down_one:
        return Whole_within(v > 0 ? v - 1 : v, Trim_max);
    case Step_button::Up_many:
        // From 63081 up, twenty more would pass 64000, so the trim jumps there instead; 63080
        // gives 63100.
        return Whole_within(v < 63081 ? v + 20 : Trim_max, Trim_max);
    case Step_button::Down_many:
        return Whole_within(v > 19 ? v - 20 : 0, Trim_max);
    }
    return 0;
}

} // namespace rz
