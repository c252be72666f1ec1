#pragma once
// Time on the simulated line. A character takes 10 bit times (start, 8 data, stop); the
// request and the reply each occupy the line for their length in characters, and the
// instrument waits its response delay between the end of the one and the start of the other.
// All times are nanoseconds of CLOCK_MONOTONIC.

#include <cstdint>
#include <string>

namespace rz::sim {

using Nanos = std::int64_t;

Nanos Monotonic_now();

// Sleeps until the given CLOCK_MONOTONIC time; returns at once when it has passed. Sleeping to
// an absolute time keeps a schedule from drifting by the wake-up latency of every sleep.
void Sleep_until(Nanos when);

class Wire_clock {
public:
    // baud 0: the line takes no time.
    Wire_clock(int baud, int delay_ms);

    // Time the line needs for this many characters.
    Nanos duration(std::size_t characters) const;

    // When a request whose first character arrived at first_arrival is over on the line: it
    // cannot start before the previous request has ended.
    Nanos request_end(Nanos first_arrival, std::size_t length);

    // When the reply to a request that ended at request_end starts; the instrument sends one
    // reply at a time.
    Nanos reply_start(Nanos request_end) const;

    // The time character index (from 0) of a reply starting at start has fully arrived.
    Nanos character_end(Nanos start, std::size_t index) const;

    // Records that a reply of this length starting at start occupies the line.
    void reply_sent(Nanos start, std::size_t length);

private:
    long long baud_;
    Nanos delay_;
    Nanos request_free_ = 0; // the master's line is free from here on
    Nanos reply_free_ = 0;   // the instrument's line is free from here on
};

} // namespace rz::sim
