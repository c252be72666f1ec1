/*
 * Converts character counts into nanoseconds at the configured baud rate. For each direction of
 * the line it keeps the time from which that direction is free, so back-to-back requests and
 * replies queue behind each other.
 */
#include "wire_clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace rz::sim {

namespace {

constexpr Nanos Per_second = 1'000'000'000;
constexpr long long Bits_per_character = 10;

} // namespace

Nanos Monotonic_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Nanos(now.tv_sec) * Per_second + now.tv_nsec;
}

void Sleep_until(Nanos when) {
    const timespec until{static_cast<time_t>(when / Per_second),
                         static_cast<long>(when % Per_second)};
    // clock_nanosleep returns its error number instead of setting errno. After a signal the sleep
    // restarts toward the same absolute time, so it is not lengthened.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

Wire_clock::Wire_clock(int baud, int delay_ms)
    : baud_(baud), delay_(Nanos(delay_ms) * Per_second / 1000) {}

Nanos Wire_clock::duration(std::size_t characters) const {
    if (baud_ <= 0) return 0;
    // One product and one division per figure: no rounding error builds up along a reply.
    return Nanos(characters) * Bits_per_character * Per_second / baud_;
}

Nanos Wire_clock::request_end(Nanos first_arrival, std::size_t length) {
    request_free_ = std::max(first_arrival, request_free_) + duration(length);
    return request_free_;
}

Nanos Wire_clock::reply_start(Nanos request_end) const {
    return std::max(request_end + delay_, reply_free_);
}

Nanos Wire_clock::character_end(Nanos start, std::size_t index) const {
    return start + duration(index + 1);
}

void Wire_clock::reply_sent(Nanos start, std::size_t length) {
    reply_free_ = start + duration(length);
}

} // namespace rz::sim
