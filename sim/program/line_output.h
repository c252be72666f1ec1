#pragma once
// Characters from the instruments to the line. A real port loses what arrives while no program
// has it open; so does this one, or a reply that was late for a client that closed the port
// would greet the next client.

#include <cstddef>
#include <mutex>

namespace rz::sim {

class Pty_port;

class Line_output {
public:
    // watched: the clients can be counted; otherwise the port counts as always open.
    Line_output(Pty_port& port, bool watched);

    void write(const char* data, std::size_t count);

    // +1 when a client opened the port, -1 when one closed it.
    void clients_changed(int change);

private:
    Pty_port& port_;
    bool watched_;
    std::mutex mutex_; // a character is either written before the last close, or not at all
    int clients_ = 0;
};

} // namespace rz::sim
