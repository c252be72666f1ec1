#include "named_link.h"

#include "link/device_server_address.h"
#include "link/serial_link.h"
#include "link/tcp_link.h"

namespace rz {

Named_link::Named_link() = default;

Named_link::~Named_link() = default;

Port_link::Open_result Named_link::open(const QString& device) {
    const bool network = Is_device_server_name(device);
    if (!link_ || network != network_) {
        if (link_) link_->close();
        if (network)
            link_ = std::make_unique<Tcp_link>();
        else
            link_ = std::make_unique<Serial_link>();
        network_ = network;
    }
    return link_->open(device);
}

void Named_link::close() {
    if (link_) link_->close();
}

bool Named_link::is_open() const {
    return link_ && link_->is_open();
}

Port_problem Named_link::problem() const {
    return link_ ? link_->problem() : Port_problem::None;
}

const QString& Named_link::error_text() const {
    static const QString none;
    return link_ ? link_->error_text() : none;
}

std::chrono::milliseconds Named_link::reopen_pause(int failures) const {
    return link_ ? link_->reopen_pause(failures) : Port_link::reopen_pause(failures);
}

// The tap, the request in hand and the reply time are the inner link's; they are passed
// through on each call, so that what the callers read of this link is what it did.
bool Named_link::send(const std::string& request) {
    request_in_hand_ = request;
    reply_time_.reset();
    if (!link_) return false;
    link_->set_tap(tap_);
    return link_->send(request);
}

std::string Named_link::receive_reply(int timeout_ms) {
    if (!link_) return {};
    link_->set_tap(tap_);
    std::string reply = link_->receive_reply(timeout_ms);
    reply_time_ = link_->reply_time();
    return reply;
}

} // namespace rz
