/*
 * Counts UTF-8 text in characters, and turns a line's runs into plain text by padding with blanks
 * up to each run's column.
 */
#include "report/report_lines.h"

namespace rz {

int Char_count(std::string_view utf8) {
    int count = 0;
    // Continuation bytes are 10xxxxxx; every other byte starts a character.
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Line_text(const Report_line& line) {
    std::string text;
    int column = 1;
    for (const Report_run& run : line.runs) {
        // A run whose column has already been passed is appended directly, so an overlap pushes
        // the later text to the right.
        if (run.column > column) {
            text.append(static_cast<size_t>(run.column - column), ' ');
            column = run.column;
        }
        text += run.text;
        column += Char_count(run.text);
    }
    return text;
}

} // namespace rz
