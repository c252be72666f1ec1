/*
 * Records each frame on the line into a mutex-guarded deque that drops its oldest entry when full,
 * numbering frames consecutively so a reader can fetch only those newer than the last number it
 * saw.
 */
#include "link/line_tap.h"

#include <algorithm>

namespace rz {

void Line_tap::record(Frame_direction direction, std::string bytes, Frame_mark mark,
                      std::string why) {
    Tapped_frame frame{0,
                       std::chrono::steady_clock::now(),
                       std::chrono::system_clock::now(),
                       direction,
                       std::move(bytes),
                       mark,
                       std::move(why)};
    std::lock_guard lock(mutex_);
    // The number advances even when nothing is kept (capacity 0), so last_number still counts
    // every frame recorded.
    frame.number = ++last_;
    if (capacity_ == 0) return;
    if (frames_.size() == capacity_) frames_.pop_front();
    frames_.push_back(std::move(frame));
}

std::vector<Tapped_frame> Line_tap::since(std::uint64_t after) const {
    std::lock_guard lock(mutex_);
    // Numbers run without gaps, so the first frame wanted is found by arithmetic.
    const std::uint64_t first = frames_.empty() ? last_ + 1 : frames_.front().number;
    // With frames 5 to 9 kept and after = 6, skip is 2 and frames 7 to 9 come back; any after
    // below 5 returns all kept frames.
    const std::uint64_t skip = after >= first ? after - first + 1 : 0;
    if (skip >= frames_.size()) return {};
    return {frames_.begin() + static_cast<std::ptrdiff_t>(skip), frames_.end()};
}

std::uint64_t Line_tap::last_number() const {
    std::lock_guard lock(mutex_);
    return last_;
}

} // namespace rz
