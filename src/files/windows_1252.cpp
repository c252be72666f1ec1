// The setup file is in the Windows ANSI code page, Windows-1252: the Italian labels' accented
// letters are single bytes there ("à" is 0xE0). Only the range 0x80 to 0x9F differs from
// Latin-1, so it is the only one that needs a table.
#include <array>
#include <cstdint>

#include "files/setup_file.h"

namespace rz {
namespace {

// Code points of the bytes 0x80 to 0x9F. The five bytes the code page leaves out map to the
// C1 control of the same number, as Windows itself converts them, so that every byte of a
// file comes back unchanged when its values are saved again.
constexpr std::array<char32_t, 32> High_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char Missing = '?';

char32_t Code_point_of_byte(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? High_controls[byte - 0x80] : char32_t{byte};
}

void Append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int Byte_of_code_point(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
    for (int i = 0; i < static_cast<int>(High_controls.size()); ++i)
        if (High_controls[i] == code) return 0x80 + i;
    return -1;
}

struct Decoded {
    char32_t code;
    std::size_t length; // 0 when the bytes are no well-formed UTF-8 sequence
};

// One UTF-8 sequence at the start of `text`; overlong forms, surrogates and code points past
// U+10FFFF are refused, so a broken sequence never turns into a character by accident.
Decoded Decode_utf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

} // namespace

std::string To_windows_1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = Decode_utf8(utf8);
        const int byte = decoded.length == 0 ? -1 : Byte_of_code_point(decoded.code);
        out += byte < 0 ? Missing : static_cast<char>(byte);
        utf8.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
    }
    return out;
}

std::string From_windows_1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        Append_utf8(out, Code_point_of_byte(static_cast<unsigned char>(byte)));
    return out;
}

} // namespace rz
