#pragma once
// How long a reply takes on the line. The wait for a reply sleeps until the request and the
// whole reply can have crossed the wire, so the process wakes once an exchange instead of
// once a character.

#include <chrono>
#include <cstddef>
#include <string_view>

namespace rz {

inline constexpr int Line_baud = 19200;

// The length of the reply a request asks for, ":" to LF: 07 gives 11, a read of n registers
// 11 + 4n, a read of n coils or inputs 11 + 2 per eight, the writes 17. 0 when the request
// does not tell (unknown function, malformed line).
std::size_t Expected_reply_to(std::string_view request);

// Time the characters take on the line: 10 bits each (start, 8 data, stop).
constexpr std::chrono::nanoseconds Line_time(std::size_t characters, int baud = Line_baud) {
    if (baud <= 0) return {};
    return std::chrono::nanoseconds(static_cast<long long>(characters) * 10 * 1'000'000'000LL /
                                    baud);
}

} // namespace rz
