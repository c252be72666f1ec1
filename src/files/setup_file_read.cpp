// Reading a setup file. A file may have passed through any editor: lines may end in CR LF,
// LF or CR alone, or CR CR LF after a second conversion; it may start with a byte order mark,
// be saved as UTF-8, carry a DOS end-of-file mark, and it may not be a setup file at all.
// Each line gives one value; nothing read from one line reaches another.
#include <algorithm>

#include "files/setup_file.h"

namespace rz {
namespace {

constexpr char Dos_end_of_file = 0x1A;

// Text holds no control character but the line's own TAB. UTF-16, a program or a picture
// holds NULs or other controls in its first lines.
bool Is_text(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

// Where the line starting at `start` ends, and where the next one begins. A run of CRs
// before an LF is one line end: a CR LF file converted once more gets CR CR LF, and reading
// each CR as a line of its own would move every value down a field.
std::pair<std::size_t, std::size_t> Line_end(std::string_view bytes, std::size_t start) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    if (end == bytes.size()) return {end, end};
    if (bytes[end] == '\n') return {end, end + 1};
    const std::size_t after_crs = std::min(bytes.find_first_not_of('\r', end), bytes.size());
    if (after_crs < bytes.size() && bytes[after_crs] == '\n') return {end, after_crs + 1};
    return {end, end + 1};
}

// DOS editors end a file with 0x1A; what follows the last line is no line of its own.
std::string_view Without_end_of_file_mark(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == Dos_end_of_file)
        bytes.remove_suffix(1);
    return bytes;
}

} // namespace

std::string Value_of_line(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    // The labels and values hold no comma: one there ends the item and the rest of the line
    // is dropped.
    std::string_view item = line.substr(start);
    item = item.substr(0, item.find(','));
    const std::size_t tab = item.rfind('\t');
    return From_windows_1252(tab == std::string_view::npos ? item : item.substr(tab + 1));
}

// Only the lines read are judged: whatever follows line 39 is not the setup's business.
Setup_file_contents Read_setup_file(std::string_view file) {
    const std::string_view bytes = Without_end_of_file_mark(file);
    Setup_file_contents contents;
    std::size_t start = 0;
    while (start < bytes.size() &&
           contents.values.size() < static_cast<std::size_t>(Setup_file_line_count)) {
        const auto [end, next] = Line_end(bytes, start);
        const std::string_view line = bytes.substr(start, end - start);
        if (!Is_text(line)) {
            contents.not_text_line = static_cast<int>(contents.values.size()) + 1;
            contents.values.clear();
            return contents;
        }
        if (contents.line_without_tab == 0 && line.find('\t') == std::string_view::npos)
            contents.line_without_tab = static_cast<int>(contents.values.size()) + 1;
        contents.values.push_back(Value_of_line(line));
        contents.last_line_cut = next == end;
        start = next;
    }
    return contents;
}

} // namespace rz
