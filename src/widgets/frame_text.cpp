/*
 * Turns raw frame bytes into one printable line, either as text with CR and LF spelled out or
 * entirely as hex pairs, and reads the address and function as two-digit hex pairs after a leading
 * colon.
 */
#include "widgets/frame_text.h"

#include <algorithm>

namespace rz {
namespace {

bool Printable(char c) {
    return c >= ' ' && c <= '~';
}

bool Shown_as_text(char c) {
    return Printable(c) || c == '\r' || c == '\n';
}

// Each byte becomes a space and two upper-case digits, high nibble first: bytes 0x3A 0xFF give
// "hex: 3A FF".
std::string Hex_text(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "hex:";
    text.reserve(4 + 3 * bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += ' ';
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

std::optional<int> Hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// The byte written as two hex digits at `at`, in a frame that starts with a colon.
std::optional<int> Hex_pair(std::string_view bytes, std::size_t at) {
    // Both digits must be present: reading at 1 in ":0" is refused because the size 2 is less than
    // 3.
    if (bytes.empty() || bytes.front() != ':' || bytes.size() < at + 2) return std::nullopt;
    const auto high = Hex_digit(bytes[at]);
    const auto low = Hex_digit(bytes[at + 1]);
    if (!high || !low) return std::nullopt;
    return *high * 16 + *low;
}

} // namespace

std::string Frame_text(std::string_view bytes) {
    // A single byte outside printable ASCII, CR and LF sends the whole frame to hex; an empty
    // frame passes this check and gives an empty string.
    if (!std::all_of(bytes.begin(), bytes.end(), Shown_as_text)) return Hex_text(bytes);
    std::string text;
    text.reserve(bytes.size() + 6);
    for (const char c : bytes) {
        if (c == '\r')
            text += "<CR>";
        else if (c == '\n')
            text += "<LF>";
        else
            text += c;
    }
    return text;
}

std::optional<int> Frame_address(std::string_view bytes) {
    return Hex_pair(bytes, 1);
}

std::optional<int> Frame_function(std::string_view bytes) {
    // Digits after an unreadable address are not a function of anything.
    if (!Frame_address(bytes)) return std::nullopt;
    return Hex_pair(bytes, 3);
}

} // namespace rz
