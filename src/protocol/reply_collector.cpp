#include "reply_collector.h"

namespace rz {

Reply_collector::Reply_collector(std::string_view request) : request_head_(request.substr(0, 5)) {}

bool Reply_collector::feed(char c) {
    if (complete_) return true;
    if (line_.empty()) {
        if (c == ':')
            line_.assign(1, ':');
        else
            ++discarded_;
        return false;
    }
    line_ += c;
    if (c == '\n' && line_[line_.size() - 2] == '\r') {
        if (const Reply_match match = Match_reply(request_head_, line_);
            match != Reply_match::Belongs) {
            passed_over_.push_back({std::move(line_), match});
            line_.clear();
            return false;
        }
        complete_ = true;
        return true;
    }
    // No frame is longer than this: the line is noise, so hunt for the next ":" again.
    if (line_.size() >= Max_frame_length) {
        discarded_ += line_.size();
        line_.clear();
    }
    return false;
}

} // namespace rz
