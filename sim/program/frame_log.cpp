/*
 * Escapes frames into one printable line and appends them to the log, each stamped with the
 * wall-clock time of the frame's first character. write converts the monotonic timestamp by
 * subtracting the frame's age from the wall time now. A mutex keeps lines from different threads
 * whole.
 */
#include "frame_log.h"

#include <ctime>

namespace rz::sim {

std::string Escaped(std::string_view frame) {
    std::string text;
    for (unsigned char c : frame) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\\')
            text += "\\\\";
        else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            // Four characters and the terminator fit in hex.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        } else
            text += static_cast<char>(c);
    }
    return text;
}

Frame_log::~Frame_log() {
    if (file_) std::fclose(file_);
}

bool Frame_log::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Frame_log::write(const char* direction, std::string_view frame, Nanos at) {
    // Without a successful open, logging is silently off.
    if (!file_) return;
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    // Example: a frame whose first character came 3 ms ago (3,000,000 ns) is stamped 3 ms before
    // the current wall time.
    const Nanos wall_at =
        Nanos(wall.tv_sec) * 1'000'000'000 + wall.tv_nsec - (Monotonic_now() - at);
    const time_t seconds = time_t(wall_at / 1'000'000'000);
    // The nanosecond remainder, divided by 1000, gives the six-digit microsecond field.
    const long micros = long(wall_at % 1'000'000'000 / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // The timestamp is computed outside the lock; only the file write is held under it.
    const std::lock_guard lock(mutex_);
    // Flushed line by line: the log is read while the simulator runs and after it is killed.
    std::fprintf(file_, "%s.%06ld %s %s\n", stamp, micros, direction, Escaped(frame).c_str());
    std::fflush(file_);
}

} // namespace rz::sim
