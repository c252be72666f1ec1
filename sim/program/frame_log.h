#pragma once
// The frame log: every request line the simulator takes in and every reply it sends out, one a
// line, as "HH:MM:SS.uuuuuu in  :0107F8\r\n". CR, LF and other control characters are written
// as escapes so a spoilt reply stays on one line and shows what went out.
// A line is stamped with the moment its frame's first character was on the line, not with when
// the line is written: on a busy machine the writing comes late, the paced reply does not.

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "wire_clock.h"

namespace rz::sim {

// Control characters as \r, \n or \xNN; everything else as it is.
std::string Escaped(std::string_view frame);

class Frame_log {
public:
    Frame_log() = default;
    ~Frame_log();
    Frame_log(const Frame_log&) = delete;
    Frame_log& operator=(const Frame_log&) = delete;

    // Starts a fresh log at path; false when the file cannot be written.
    bool open(const std::string& path);

    // at: CLOCK_MONOTONIC time of the frame's first character.
    void incoming(std::string_view frame, Nanos at) { write("in ", frame, at); }
    void outgoing(std::string_view frame, Nanos at) { write("out", frame, at); }

private:
    void write(const char* direction, std::string_view frame, Nanos at);

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

} // namespace rz::sim
