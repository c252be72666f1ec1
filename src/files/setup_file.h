#pragma once
// The setup file: the configuration of one instrument as 39 lines "label, connector, TAB,
// value", CR LF, in Windows-1252 bytes. Labels are for people; reading takes the text after
// each line's last TAB, so a file saved in one language loads in the other.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "core/param_set.h"
#include "core/register_map.h"

namespace rz {

struct Setup_file_line {
    std::string_view label;     // label control whose caption starts the line: "Label5"
    std::string_view connector; // " = ", " Out 1 = " or " Out 2 = "
    std::string_view field;     // field or list of the value: "Set1", "Stabilità", "NeLor1"
    bool list;                  // the value is the list's index
};

inline constexpr int Setup_file_line_count = 39;
// Files of more bytes than this are not opened.
inline constexpr std::int64_t Setup_file_size_limit = 65000;

// The 39 lines in file order.
std::span<const Setup_file_line> Setup_file_lines();

// After which line (1 to 39) a connected load writes each group, in the order they go out.
struct Setup_file_write {
    int after_line;
    Group group;
};
std::span<const Setup_file_write> Setup_file_writes();

// The caption a label shows now (UTF-8).
using Caption_of = std::function<std::string(std::string_view label)>;

// The file's bytes for these values, labels as `caption` gives them.
std::string Compose_setup_file(const Param_set& values, const Caption_of& caption);
// The same with the window's captions in the language.
std::string Compose_setup_file(const Param_set& values, Language language);

// UTF-8 text to Windows-1252 bytes and back; a character the code page lacks becomes "?".
std::string To_windows_1252(std::string_view utf8);
std::string From_windows_1252(std::string_view bytes);

// The value of one line of the file's bytes (Windows-1252, no line end) as the file reader
// takes it: leading blanks skipped, the item ends at a comma or at the end of the line, the
// value is what follows the item's last TAB (the whole item when it holds none). UTF-8.
std::string Value_of_line(std::string_view line);

// What a file holds: the values of its lines in order, at most 39; fewer when it ends early.
// Lines end in CR LF, LF, CR, or CRs before an LF; a trailing DOS end-of-file mark (0x1A)
// is no line.
struct Setup_file_contents {
    std::vector<std::string> values;
    // The first of the lines read (1 to 39) that is not text (a NUL or another control
    // character than TAB): nothing is read from such a file. 0 when every line read is text.
    int not_text_line = 0;
    // The first line read (1 to 39) with no TAB before its value, as every line saved has:
    // the window loads such a line all the same, the bus jobs take it for another kind of
    // text. 0 when every line has one.
    int line_without_tab = 0;
    // The last line read has no line end after it: the file may have been cut inside it.
    bool last_line_cut = false;
};
Setup_file_contents Read_setup_file(std::string_view bytes);

// A list's index from a value text: the leading number (leading blanks skipped, reading
// stops at the first character that cannot continue a number, 0 when there is none), to the
// nearest whole number, halves to even. Numbers beyond the int range come back clamped.
int List_index_of(std::string_view value);

// Puts the value of file line `line` (1 to 39) into its member of `set`: a text as it
// stands, a list index only when the list holds it (otherwise the member keeps its value).
void Put_file_value(Param_set& set, int line, const std::string& value);

} // namespace rz
