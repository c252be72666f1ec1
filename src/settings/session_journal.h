#pragma once
// The journal lines of one window's session, kept for its report while they go on to the
// program's journal. Kept in memory rather than read back from the file: the writer may not
// have reached the disk yet, or the disk may have refused them. Bounded: a session that
// writes more than the report can hold keeps its latest lines and counts the others.

#include <cstddef>
#include <mutex>
#include <vector>

#include "settings/journal_sink.h"

namespace rz {

struct Session_writes {
    std::vector<Journal_line> lines; // oldest first
    int dropped = 0;                 // older lines no longer kept
};

class Session_journal : public Journal_sink {
public:
    static constexpr std::size_t Default_capacity = 500;

    // next: where every line goes on to; none: the session only keeps them.
    explicit Session_journal(Journal_sink* next, std::size_t capacity = Default_capacity);

    // Any thread, as every sink.
    void append(Journal_line line) override;
    Session_writes writes() const;

private:
    Journal_sink* const next_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::vector<Journal_line> lines_;
    int dropped_ = 0;
};

} // namespace rz
