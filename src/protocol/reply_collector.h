#pragma once
// Collects one reply line from the characters as they arrive: hunts for ":", then keeps
// everything up to CR LF. Given the request in hand, a complete line that does not answer it
// (Match_reply) is passed over and the hunt goes on. Knows nothing of time; the link stops it
// when the time-out fires.

#include <string>
#include <string_view>
#include <vector>

#include "codec.h"
#include "reply_match.h"

namespace rz {

class Reply_collector {
public:
    struct Passed_over {
        std::string line;
        Reply_match why;
    };

    // Takes every complete line.
    Reply_collector() = default;
    // Takes only a line that answers `request`.
    explicit Reply_collector(std::string_view request);

    // Takes one character; true once the reply line is complete.
    bool feed(char c);
    bool complete() const { return complete_; }
    const std::string& line() const { return line_; }
    // Characters dropped while hunting for ":" or because a line grew past the frame limit.
    std::size_t discarded() const { return discarded_; }
    // Complete lines that answered something else, in the order they came.
    const std::vector<Passed_over>& passed_over() const { return passed_over_; }

private:
    std::string request_head_; // ":", address and function of the request
    std::string line_;
    bool complete_ = false;
    std::size_t discarded_ = 0;
    std::vector<Passed_over> passed_over_;
};

} // namespace rz
