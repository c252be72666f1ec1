#pragma once
// An instrument's configuration against a setup file: the fields whose values differ, each
// as the setup window would show it, with the caption the window gives it.

#include <string>
#include <vector>

#include "core/language.h"
#include "core/param_set.h"

namespace rz {

struct Field_difference {
    std::string caption;    // "Capacity", "Hysteresis Out 1"
    std::string instrument; // as the window shows the instrument's value
    std::string file;       // as the window would show the file's value once loaded
    bool operator==(const Field_difference&) const = default;
};

// The value of a field of the file's layout (`field` as in Setup_file_lines) as the window
// shows it: a text without the blanks around it, a list's entry in the language.
std::string Shown_value(const Param_set& values, std::string_view field, Language language);

// The lines the file holds (its values, in file order), against the instrument's set.
std::vector<Field_difference> Compare_configuration(const Param_set& instrument,
                                                    const std::vector<std::string>& file_values,
                                                    Language language);

} // namespace rz
