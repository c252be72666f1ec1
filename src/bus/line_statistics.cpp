/*
 * Keeps running counts for each bus address: one request per call, the kind of failure, the last
 * and highest reply times, and when the last failure happened. Addresses outside 1 to Bus_size are
 * ignored, and slot 0 of the table stays unused.
 */
#include "bus/line_statistics.h"

namespace rz {

void Line_statistics::record(int address, Reply_failure failure,
                             std::optional<std::chrono::microseconds> reply_time,
                             std::chrono::system_clock::time_point now) {
    if (address < 1 || address > Bus_size) return;
    Address_statistics& s = table_[static_cast<std::size_t>(address)];
    ++s.requests;
    switch (failure) {
    case Reply_failure::None:
        ++s.answered;
        break;
    case Reply_failure::Timeout:
        ++s.timeouts;
        break;
    case Reply_failure::Bad_lrc:
        ++s.bad_lrc;
        break;
    case Reply_failure::Malformed:
        ++s.malformed;
        break;
    case Reply_failure::Wrong_length:
        ++s.wrong_length;
        break;
    case Reply_failure::Exception:
        ++s.exceptions;
        break;
    }
    // Every kind of failure stamps the time, exceptions included.
    if (failure != Reply_failure::None) s.last_failure = now;
    // A refused reply still came: its time tells about the line as much as a good one's.
    if (failure != Reply_failure::Timeout && reply_time) {
        // Microseconds become milliseconds, so 12500 µs reads as 12.5 ms.
        const double ms = static_cast<double>(reply_time->count()) / 1000.0;
        s.last_ms = ms;
        if (!s.highest_ms || ms > *s.highest_ms) s.highest_ms = ms;
    }
}

const Address_statistics& Line_statistics::of(int address) const {
    // This shared zeroed entry lets an out-of-range address still return a reference.
    static const Address_statistics none;
    if (address < 1 || address > Bus_size) return none;
    return table_[static_cast<std::size_t>(address)];
}

} // namespace rz
