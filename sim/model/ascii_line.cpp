/*
 * Decodes a MODBUS ASCII line into bytes only after checking its frame, hex digits and LRC, and
 * encodes bytes back into a line with the LRC that Compute_lrc gives.
 */
#include "ascii_line.h"

#include "protocol/codec.h"

namespace rz::sim {

namespace {

bool Is_upper_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<Bytes> Decode_line(std::string_view line) {
    // ":" + address + function + LRC + CR LF
    if (line.size() < 9 || line.front() != ':' || !line.ends_with("\r\n")) return std::nullopt;
    // Everything between ":" and CR LF, LRC pair included; the minimum of 9 characters leaves at
    // least address, function and LRC here.
    const std::string_view digits = line.substr(1, line.size() - 3);
    if (digits.size() % 2 != 0) return std::nullopt;
    for (char c : digits)
        if (!Is_upper_hex(c)) return std::nullopt;
    const std::string_view body = digits.substr(0, digits.size() - 2);
    // The LRC is computed over the hex text of the body, not its bytes, and compared with the
    // final two digits.
    if (Compute_lrc(body) != digits.substr(body.size())) return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < body.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(Hex_value(body.substr(i, 2))));
    return bytes;
}

std::string Encode_line(const Bytes& bytes) {
    std::string body;
    for (std::uint8_t b : bytes)
        body += Hex2(b);
    return ":" + body + Compute_lrc(body) + "\r\n";
}

} // namespace rz::sim
