/*
 * Rounds the time left to a deadline up to whole milliseconds, never below zero, for port waits.
 */
#include "link/line_port.h"

#include <algorithm>

namespace rz {

int Ms_left(Line_port::Clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Line_port::Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

} // namespace rz
