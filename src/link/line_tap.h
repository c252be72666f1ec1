#pragma once
// Every frame on the line, in and out, with its time and what became of it, kept in a bounded
// buffer for the traffic view. The link records on the exchange thread; a window reads what
// came since its last look, on its own thread, a few times a second.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace rz {

enum class Frame_direction { Tx, Rx };

enum class Frame_mark {
    None,
    // No reply within the time-out: a mark without characters.
    Timeout,
    // A reply came but cannot be taken (bad LRC, malformed, wrong length, an exception):
    // `why` says which.
    Refused,
    // A complete line that answers another request; the wait went on.
    Passed_over,
    // The request could not be written: the port went away.
    Not_sent,
};

struct Tapped_frame {
    // 1 for the first frame the tap ever kept, and on: a reader asks for what came after the
    // last number it has.
    std::uint64_t number = 0;
    std::chrono::steady_clock::time_point at;
    std::chrono::system_clock::time_point clock;
    Frame_direction direction = Frame_direction::Tx;
    std::string bytes;
    Frame_mark mark = Frame_mark::None;
    std::string why;
};

class Line_tap {
public:
    static constexpr std::size_t Default_capacity = 10000;

    explicit Line_tap(std::size_t capacity = Default_capacity) : capacity_(capacity) {}

    // Any thread. The oldest frame goes when the buffer is full.
    void record(Frame_direction direction, std::string bytes, Frame_mark mark = Frame_mark::None,
                std::string why = {});
    // The frames numbered after `after` that are still kept, oldest first. Any thread.
    std::vector<Tapped_frame> since(std::uint64_t after) const;
    // The number of the newest frame recorded; 0 before the first.
    std::uint64_t last_number() const;
    std::size_t capacity() const { return capacity_; }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<Tapped_frame> frames_;
    std::uint64_t last_ = 0;
};

} // namespace rz
