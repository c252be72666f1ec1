/*
 * Compares an instrument's parameter set with a setup file's values as the setup window would show
 * them. Compare_configuration puts the file's values onto a copy of the instrument's set, as a
 * load would. For each file line it then takes the field's shown value from both sets. A field is
 * reported, with the window's caption, when the two values differ both as texts and as numbers.
 */
#include "bus/config_compare.h"

#include <cstddef>

#include "core/entry_rules.h"
#include "core/selection_lists.h"
#include "core/texts.h"
#include "files/setup_file.h"

namespace rz {

namespace {

std::string Trimmed(std::string_view text) {
    // An empty or all-blank text gives an empty string; only spaces are trimmed.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The label's caption, and the output it speaks of for the two outputs' shared labels.
std::string Caption(const Setup_file_line& line, Language language) {
    // Any text of the connector before its first '=' is added after the caption; a connector with
    // no '=' is added whole, and a blank one adds nothing.
    std::string caption = Trimmed(Text("Form1." + std::string(line.label), language));
    const std::string_view connector = line.connector;
    const std::string output = Trimmed(connector.substr(0, connector.find('=')));
    if (!output.empty()) caption += " " + output;
    return caption;
}

// "0" loaded into a field of one decimal is the "0.0" the instrument holds: the same weight.
bool Same_value(const std::string& held, const std::string& wanted) {
    if (held == wanted) return true;
    // Both texts must parse strictly as numbers to match this way; if either one does not parse,
    // unequal texts stay different.
    const std::optional<double> a = Strict_value(held);
    const std::optional<double> b = Strict_value(wanted);
    return a && b && *a == *b;
}

} // namespace

std::string Shown_value(const Param_set& values, std::string_view field, Language language) {
    // A list field shows its list entry: index 1 in English and 0 in any other language.
    if (const std::optional<List_id> list = List_of_field(field))
        return std::string(
            List_text(*list, *List_member(values, field), language == Language::English ? 1 : 0));
    // Any other field must have a text member, since it is dereferenced without a check.
    return Trimmed(*Text_member(values, field));
}

std::vector<Field_difference> Compare_configuration(const Param_set& instrument,
                                                    const std::vector<std::string>& file_values,
                                                    Language language) {
    // The file's values land on the instrument's, as a load puts them into the window.
    Param_set loaded = instrument;
    for (std::size_t line = 0; line < file_values.size(); ++line)
        Put_file_value(loaded, static_cast<int>(line) + 1, file_values[line]);
    std::vector<Field_difference> differences;
    const auto lines = Setup_file_lines();
    // Only lines present both in the file and in the layout are compared.
    for (std::size_t line = 0; line < file_values.size() && line < lines.size(); ++line) {
        const std::string_view field = lines[line].field;
        std::string held = Shown_value(instrument, field, language);
        std::string wanted = Shown_value(loaded, field, language);
        if (!Same_value(held, wanted))
            differences.push_back(
                {Caption(lines[line], language), std::move(held), std::move(wanted)});
    }
    return differences;
}

} // namespace rz
