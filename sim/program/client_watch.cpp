/*
 * Watches the slave's device node with inotify and turns each open or close into +1 or -1 for the
 * caller. The descriptor is non-blocking, so take_events can read until the queue is empty.
 */
#include "client_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace rz::sim {

Client_watch::Client_watch(const std::string& slave_path) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // On any failure fd_ stays -1, which the caller takes as a port it cannot watch.
    if (fd_ < 0) return;
    if (inotify_add_watch(fd_, slave_path.c_str(), IN_OPEN | IN_CLOSE) < 0) {
        close(fd_);
        fd_ = -1;
    }
}

Client_watch::~Client_watch() {
    if (fd_ >= 0) close(fd_);
}

void Client_watch::take_events(const std::function<void(int)>& change) {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(fd_, buffer, sizeof buffer);
        // The non-blocking read fails once the queue is drained, and that ends the loop.
        if (length <= 0) return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN) change(+1);
            if (event->mask & IN_CLOSE) change(-1);
            // Each record is its header followed by len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace rz::sim
