#include "bus/setup_file_check.h"

#include <cmath>
#include <optional>

#include "core/division.h"
#include "core/entry_rules.h"
#include "core/register_map.h"
#include "core/selection_lists.h"
#include "files/setup_file.h"
#include "protocol/conversions.h"

namespace rz {

namespace {

constexpr double Register_most = 65535;
constexpr double Pair_most = 4294967295.0;

const Field_spec* Field_of(std::string_view name) {
    for (const Group_spec& group : All_groups())
        for (const Field_spec& field : group.fields)
            if (field.name == name) return &field;
    return nullptr;
}

// A whole number, spaces around it allowed: what a list's index is saved as.
std::optional<int> Whole_number(const std::string& value) {
    const std::optional<double> number = Strict_value(value);
    if (!number || *number != std::floor(*number) || std::abs(*number) > 1e6) return std::nullopt;
    return static_cast<int>(*number);
}

std::string List_problem(std::string_view field, const std::string& value) {
    const std::optional<int> index = Whole_number(value);
    if (!index) return "is not a number";
    // -1 is a list with nothing chosen, as a window that never read it saves it.
    if (*index < -1 || *index >= List_size(*List_of_field(field))) return "is no entry of its list";
    return {};
}

// What the register(s) would receive, before their 16 or 32 bits: the digits without the
// point for the plain numbers, one decimal for tenths, the divisions for a weight.
double Register_value(const Field_spec& field, const std::string& value, Scaling scaling) {
    switch (field.encoding) {
    case Encoding::WEIGHT:
        return Weight_divisions(value, scaling);
    case Encoding::TENTHS:
        return Numeric_value(value) * 10;
    default: {
        std::string digits = value;
        std::erase(digits, '.');
        return Numeric_value(digits);
    }
    }
}

// A text field's value: typed with the keys its field takes, a number, and held by its
// register(s) as the group's frame would encode it.
std::string Text_problem(std::string_view field, const std::string& value, Scaling scaling) {
    const Entry_rule* rule = Entry_rule_of(field);
    const Field_spec* layout = Field_of(field);
    if (!rule || !layout) return {};
    for (char c : value)
        if (c != ' ' && !Key_accepted(rule->keys, static_cast<unsigned char>(c)))
            return "is not a number";
    if (!Strict_value(value)) return "is not a number";
    const double most = layout->width == 2 ? Pair_most : Register_most;
    const double stored = std::nearbyint(Register_value(*layout, value, scaling));
    if (stored < 0 || stored > most)
        return layout->encoding == Encoding::WEIGHT
                   ? "counts more divisions than its register holds (65535)"
                   : "is more than its register holds";
    return {};
}

// The division the file's weights are counted in: the file's own, at its line.
Scaling File_scaling(const std::vector<std::string>& values) {
    for (std::size_t line = 0; line < values.size(); ++line)
        if (Setup_file_lines()[line].field == "ValDiv")
            if (const std::optional<int> code = Whole_number(values[line]))
                return Division_scaling(*code);
    return {};
}

std::string Values_problem(const std::vector<std::string>& values) {
    const Scaling scaling = File_scaling(values);
    for (std::size_t line = 0; line < values.size(); ++line) {
        const Setup_file_line& entry = Setup_file_lines()[line];
        const std::string problem = entry.list ? List_problem(entry.field, values[line])
                                               : Text_problem(entry.field, values[line], scaling);
        if (!problem.empty())
            return "line " + std::to_string(line + 1) + " (" + std::string(entry.field) + "): \"" +
                   values[line] + "\" " + problem;
    }
    return {};
}

} // namespace

std::string Setup_file_problem(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(Setup_file_size_limit))
        return "it is longer than a setup file can be";
    const Setup_file_contents contents = Read_setup_file(bytes);
    if (contents.not_text_line != 0)
        return "line " + std::to_string(contents.not_text_line) + " is not text";
    if (contents.values.empty()) return "it holds no line";
    // A text of another kind would give its words to the instrument's fields.
    if (contents.line_without_tab != 0)
        return "line " + std::to_string(contents.line_without_tab) + " holds no value after a TAB";
    const auto lines = static_cast<int>(contents.values.size());
    if (lines < Setup_file_line_count)
        return "it is not whole: it ends after line " + std::to_string(lines) + " of " +
               std::to_string(Setup_file_line_count);
    if (contents.last_line_cut)
        return "it is not whole: line " + std::to_string(lines) + " has no line end";
    return Values_problem(contents.values);
}

} // namespace rz
