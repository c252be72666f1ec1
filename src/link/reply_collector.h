#pragma once
// Collects one reply line from the characters as they arrive: hunts for ":", then keeps
// everything up to CR LF. Knows nothing of time; the link stops it when the time-out fires.

#include <string>

#include "codec.h"

namespace rz {

class Reply_collector {
public:
    // Takes one character; true once the reply line is complete.
    bool feed(char c);
    bool complete() const { return complete_; }
    const std::string& line() const { return line_; }
    // Characters dropped while hunting for ":" or because a line grew past the frame limit.
    std::size_t discarded() const { return discarded_; }

private:
    std::string line_;
    bool complete_ = false;
    std::size_t discarded_ = 0;
};

} // namespace rz
