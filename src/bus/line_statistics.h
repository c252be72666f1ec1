#pragma once
// How each instrument on the bus has fared: requests, answers, and every kind of failure,
// with the response times. Counted by the polling cycle from the exchanges it makes anyway;
// nothing extra goes on the line for it.

#include <array>
#include <chrono>
#include <optional>
#include <string_view>

#include "core/shared_state.h"
#include "protocol/reply_judgement.h"

namespace rz {

struct Address_statistics {
    long requests = 0;
    long answered = 0;
    long timeouts = 0;
    long bad_lrc = 0;
    long malformed = 0;
    long wrong_length = 0;
    long exceptions = 0;
    // Milliseconds from the end of the request on the line to the last character of the reply.
    std::optional<double> last_ms;
    std::optional<double> highest_ms;
    std::optional<std::chrono::system_clock::time_point> last_failure;

    long bad_replies() const { return bad_lrc + malformed + wrong_length + exceptions; }
    long failures() const { return timeouts + bad_replies(); }
    // Per cent of the requests that failed; 0 before the first request.
    double failure_rate() const {
        return requests == 0 ? 0.0 : 100.0 * static_cast<double>(failures()) / requests;
    }
    bool operator==(const Address_statistics&) const = default;
};

class Line_statistics {
public:
    // One request to `address` and what came of it; `reply_time` is the link's for an answer.
    void record(int address, Reply_failure failure,
                std::optional<std::chrono::microseconds> reply_time,
                std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    void reset() { table_ = {}; }

    // Addresses 1 to Bus_size; anything else reads as no requests.
    const Address_statistics& of(int address) const;
    bool operator==(const Line_statistics&) const = default;

private:
    std::array<Address_statistics, Bus_size + 1> table_{};
};

} // namespace rz
