// Reading a setup file. A file may have passed through any editor: lines may end in CR LF,
// LF or CR alone, it may start with a byte order mark or be saved as UTF-8, and it may not be
// a setup file at all. Each line gives one value; nothing read from one line reaches another.
#include <algorithm>

#include "files/setup_file.h"

namespace rz {
namespace {

// Text holds no control character but the line's own TAB and line ends. UTF-16, a program or
// a picture holds NULs or other controls in its first lines.
bool Is_binary(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F;
    });
}

// Where the line starting at `start` ends, and where the next one begins.
std::pair<std::size_t, std::size_t> Line_end(std::string_view bytes, std::size_t start) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    if (end == bytes.size()) return {end, end};
    const bool cr_lf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    return {end, end + (cr_lf ? 2 : 1)};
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

Setup_file_contents Read_setup_file(std::string_view bytes) {
    Setup_file_contents contents;
    if (Is_binary(bytes)) {
        contents.binary = true;
        return contents;
    }
    std::size_t start = 0;
    while (start < bytes.size() &&
           contents.values.size() < static_cast<std::size_t>(Setup_file_line_count)) {
        const auto [end, next] = Line_end(bytes, start);
        contents.values.push_back(Value_of_line(bytes.substr(start, end - start)));
        start = next;
    }
    return contents;
}

} // namespace rz
