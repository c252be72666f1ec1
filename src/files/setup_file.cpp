/*
 * Turns a parameter set into the text of a setup file and puts values read from such a file back
 * into it. The Lines table fixes, for each line, its order, the caption key, the connector, the
 * field it carries and whether that field is a list index or plain text. Composing and reading
 * both go by position in that table, so line n of a file maps to entry n - 1. Writes pairs line
 * numbers with the groups of values.
 */
#include "files/setup_file.h"

#include <iterator>

#include "core/selection_lists.h"
#include "core/texts.h"

namespace rz {
namespace {

constexpr std::string_view Whole = " = ";
constexpr std::string_view Out1 = " Out 1 = ";
constexpr std::string_view Out2 = " Out 2 = ";

constexpr Setup_file_line Lines[] = {
    {"Label5", Whole, "Set1", false},
    {"Label6", Whole, "Set2", false},
    {"Label3", Whole, "Capac", false},
    {"Label11", Whole, "Sensib", false},
    {"Label12", Whole, "Teonet", false},
    {"Label13", Whole, "Teotara", false},
    {"Label56", Whole, "OpMode", true},
    {"Label14", Whole, "ValDiv", true},
    {"Label20", Whole, "Filtro", false},
    {"Label21", Whole, "Stabilità", false},
    {"Label22", Whole, "Autozero", false},
    {"Label23", Whole, "Inseguimento", false},
    {"Label66", Whole, "ZeroBand", false},
    // The two outputs share their seven labels; only the connector tells them apart.
    {"Label25", Out1, "NeLor1", true},
    {"Label31", Out1, "ApCh1", true},
    {"Label43", Out1, "PoNe1", true},
    {"Label32", Out1, "NoSta1", true},
    {"Label26", Out1, "Iste1", false},
    {"Label27", Out1, "Disab1", false},
    {"Label28", Out1, "RiEcc1", false},
    {"Label25", Out2, "NeLor2", true},
    {"Label31", Out2, "ApCh2", true},
    {"Label43", Out2, "PoNe2", true},
    {"Label32", Out2, "NoSta2", true},
    {"Label26", Out2, "Iste2", false},
    {"Label27", Out2, "Disab2", false},
    {"Label28", Out2, "RiEcc2", false},
    {"Label33", Whole, "Baud", true},
    {"Label34", Whole, "ModSer", true},
    {"Label35", Whole, "Indir", false},
    {"Label36", Whole, "RiRis", false},
    {"Label62", Whole, "DatiCom1", true},
    {"Label63", Whole, "ProtoCom2", true},
    {"Label64", Whole, "AddrCom2", false},
    {"Label65", Whole, "BRCom2", true},
    {"Label37", Whole, "FsAna", false},
    {"Label38", Whole, "TipoAna", true},
    {"Label39", Whole, "CampoAna", true},
    {"Label59", Whole, "RifZero", false},
};
// Adding or removing a row without changing Setup_file_line_count stops the build, so the table
// and the count stay in step.
static_assert(std::size(Lines) == Setup_file_line_count);

// The set-points are counted in divisions, so they wait for the division written at line 8.
constexpr Setup_file_write Writes[] = {
    {6, Group::Configuration}, {7, Group::OpMode},   {8, Group::Division}, {8, Group::Setpoints},
    {13, Group::Parameters},   {27, Group::Outputs}, {35, Group::Serial},  {39, Group::Analog},
};

// A list field is written as the decimal form of its selected index, -1 included; a text field is
// written as stored.
std::string Value_text(const Param_set& values, const Setup_file_line& line) {
    if (line.list) return std::to_string(*List_member(values, line.field));
    return *Text_member(values, line.field);
}

} // namespace

std::span<const Setup_file_line> Setup_file_lines() {
    return Lines;
}

std::span<const Setup_file_write> Setup_file_writes() {
    return Writes;
}

std::string Compose_setup_file(const Param_set& values, const Caption_of& caption) {
    std::string text;
    // Each entry gives one line: caption, connector, a tab, the value, then CRLF. For example,
    // Label5 gives its caption, " = ", a tab, the Set1 text and "\r\n".
    for (const Setup_file_line& line : Lines) {
        text += caption(line.label);
        text += line.connector;
        text += '\t';
        text += Value_text(values, line);
        text += "\r\n";
    }
    // The conversion runs once, on the whole composed text, after every line is in place.
    return To_windows_1252(text);
}

std::string Compose_setup_file(const Param_set& values, Language language) {
    return Compose_setup_file(values, [language](std::string_view label) {
        // The label is looked up under the "Form1." prefix. Text returns an unknown key as it
        // stands, so a missing caption row writes "Form1.Label5" instead of nothing.
        return Text("Form1." + std::string(label), language);
    });
}

void Put_file_value(Param_set& set, int line, const std::string& value) {
    // The line number counts from 1, as in the file. Zero, negative numbers and numbers past the
    // last row are ignored.
    if (line < 1 || line > Setup_file_line_count) return;
    const Setup_file_line& entry = Lines[line - 1];
    if (!entry.list) {
        *Text_member(set, entry.field) = value;
        return;
    }
    // -1 is a list with nothing selected, as it was saved; any other index the list lacks
    // leaves the selection alone.
    const int index = List_index_of(value);
    // For example, "2.5" gives index 2 and is kept by a list of three entries. "3.5" gives 4,
    // which a list of four entries rejects, so the old selection stays.
    if (index >= -1 && index < List_size(*List_of_field(entry.field)))
        *List_member(set, entry.field) = index;
}

} // namespace rz
