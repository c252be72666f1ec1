#pragma once
// The configuration report as the printer gets it: lines of text runs, each run placed at a
// character column of the line's fixed-pitch font. Plain values, so the whole layout can be
// checked without a printer.

#include <string>
#include <string_view>
#include <vector>

namespace rz {

struct Report_run {
    int column;       // 1-based character column of the run's first character
    std::string text; // UTF-8
    bool bold = false;
};

struct Report_line {
    int font_size;                // points
    std::vector<Report_run> runs; // none for an empty line
};

using Report = std::vector<Report_line>;

// Characters, not bytes: "modalità" is 8 long. Columns on paper count characters.
int Char_count(std::string_view utf8);

// The line as it reads on paper: every run at its column, blanks between, bold dropped.
std::string Line_text(const Report_line& line);

} // namespace rz
