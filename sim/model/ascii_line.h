#pragma once
// A MODBUS ASCII line as the instrument's serial driver sees it: bytes in, bytes out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::sim {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a line (address, function, data; LRC dropped) when the line is ":", pairs of
// upper-case hex digits, a right LRC and CR LF, with at least an address and a function.
// No value for anything else: the instrument ignores such a line.
std::optional<Bytes> Decode_line(std::string_view line);

// ":" + the bytes as upper-case hex + LRC + CR LF.
std::string Encode_line(const Bytes& bytes);

} // namespace rz::sim
