#include "sim_link.h"

#include <algorithm>

#include "bus_model.h"
#include "protocol/reply_collector.h"

namespace rz::sim {

Sim_link::Sim_link(Bus_model& bus) : bus_(bus) {}

bool Sim_link::send(const std::string& request) {
    request_in_hand_ = request;
    if (!port_open_) return false;
    // As the serial link does: late replies to earlier requests are dropped first.
    input_.clear();
    requests_.push_back(request);
    // The instruments see the request once its last character is on the line.
    pass_time(request.size() * Seconds_per_char);
    input_ += bus_.respond(request);
    return true;
}

std::string Sim_link::receive_reply(int timeout_ms) {
    Reply_collector collector(request_in_hand_);
    std::size_t taken = 0;
    while (taken < input_.size() && !collector.feed(input_[taken]))
        ++taken;
    if (collector.complete()) {
        input_.erase(0, taken + 1);
        pass_time((taken + 1) * Seconds_per_char);
        return collector.line();
    }
    input_.clear();
    pass_time(std::max(timeout_ms, 0) / 1000.0);
    return {};
}

void Sim_link::pass_time(double seconds) {
    elapsed_ += seconds;
    if (clock_running_) bus_.advance(seconds);
}

} // namespace rz::sim
