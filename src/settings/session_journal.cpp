/*
 * Keeps a bounded copy of each line under a mutex and forwards the line to the next sink.
 */
#include "settings/session_journal.h"

#include <algorithm>

namespace rz {

Session_journal::Session_journal(Journal_sink* next, std::size_t capacity)
    : next_(next), capacity_(std::max<std::size_t>(capacity, 1)) {}

void Session_journal::append(Journal_line line) {
    {
        const std::lock_guard lock(mutex_);
        // The constructor makes capacity at least 1, so erasing the oldest line always makes room.
        if (lines_.size() == capacity_) {
            lines_.erase(lines_.begin());
            ++dropped_;
        }
        lines_.push_back(line);
    }
    // The line is forwarded after the lock is released, so the next sink never holds this mutex.
    if (next_) next_->append(std::move(line));
}

Session_writes Session_journal::writes() const {
    const std::lock_guard lock(mutex_);
    return {lines_, dropped_};
}

} // namespace rz
