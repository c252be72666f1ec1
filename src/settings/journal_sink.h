#pragma once
// Where the journal's lines go. The loops and jobs hold one of these and never wait on it:
// the program's sink queues the line for a writer thread; tests keep the lines in memory.

#include "settings/journal_file.h"

namespace rz {

class Journal_sink {
public:
    virtual ~Journal_sink() = default;
    // Any thread; returns at once, whatever the disk does.
    virtual void append(Journal_line line) = 0;
};

} // namespace rz
