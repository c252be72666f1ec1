#pragma once
// Notices clients opening and closing the pseudo-terminal's slave, a killed client included,
// so the simulator knows whether anybody has the port open.

#include <functional>
#include <string>

namespace rz::sim {

class Client_watch {
public:
    explicit Client_watch(const std::string& slave_path);
    ~Client_watch();
    Client_watch(const Client_watch&) = delete;
    Client_watch& operator=(const Client_watch&) = delete;

    // Descriptor to poll for reading; -1 when the system cannot watch the device.
    int fd() const { return fd_; }

    // Reads the pending events and reports each in turn: +1 for an open, -1 for a close.
    // Order matters: a close and the next client's open may come in one read.
    void take_events(const std::function<void(int)>& change);

private:
    int fd_ = -1;
};

} // namespace rz::sim
