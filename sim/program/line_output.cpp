#include "line_output.h"

#include <algorithm>
#include <unistd.h>

#include "pty_port.h"

namespace rz::sim {

Line_output::Line_output(Pty_port& port, bool watched) : port_(port), watched_(watched) {}

void Line_output::write(const char* data, std::size_t count) {
    const std::lock_guard lock(mutex_);
    if (watched_ && clients_ == 0) return;
    // The master is non-blocking: with the buffer full and nobody reading, characters are lost
    // as on a real line, and the simulator never stalls.
    [[maybe_unused]] auto written = ::write(port_.master(), data, count);
}

void Line_output::clients_changed(int change) {
    const std::lock_guard lock(mutex_);
    const bool had_clients = clients_ > 0;
    clients_ = std::max(clients_ + change, 0);
    // The characters that came in between the close and now are dropped with the rest.
    if (had_clients && clients_ == 0) port_.reset_after_client();
}

} // namespace rz::sim
