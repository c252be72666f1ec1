#include "line_server.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "client_watch.h"
#include "frame_log.h"
#include "line_output.h"
#include "protocol/reply_collector.h"
#include "pty_port.h"
#include "responder.h"

namespace rz::sim {

namespace {

// Request lines are framed like replies: hunt for ":", keep up to CR LF, give up on a line
// longer than any frame.
class Request_reader {
public:
    Request_reader(Responder& responder, Frame_log& log) : responder_(responder), log_(log) {}

    void take(const char* bytes, std::size_t count, Nanos arrival) {
        for (std::size_t i = 0; i < count; ++i) {
            const bool hunting = collector_.line().empty();
            collector_.feed(bytes[i]);
            if (hunting && !collector_.line().empty()) first_arrival_ = arrival;
            if (!collector_.complete()) continue;
            log_.incoming(collector_.line(), first_arrival_);
            responder_.post({collector_.line(), first_arrival_});
            collector_ = Reply_collector();
        }
    }

private:
    Responder& responder_;
    Frame_log& log_;
    Reply_collector collector_;
    Nanos first_arrival_ = 0;
};

} // namespace

void Serve_line(Pty_port& port, Client_watch& watch, Line_output& output, Responder& responder,
                Frame_log& log, int signal_fd) {
    Request_reader reader(responder, log);
    pollfd fds[3] = {{signal_fd, POLLIN, 0}, {watch.fd(), POLLIN, 0}, {port.master(), POLLIN, 0}};
    for (;;) {
        if (poll(fds, 3, -1) < 0 && errno != EINTR) return;
        if (fds[0].revents) return;
        // Opens and closes are served before the characters that arrived with them: those
        // belong to the client that has the port now.
        if (fds[1].revents) watch.take_events([&](int change) { output.clients_changed(change); });
        if (fds[2].revents & POLLIN) {
            char bytes[4096];
            const ssize_t count = read(port.master(), bytes, sizeof bytes);
            if (count > 0) reader.take(bytes, static_cast<std::size_t>(count), Monotonic_now());
        } else if (fds[2].revents & (POLLHUP | POLLERR)) {
            // Not expected while the simulator holds the slave open; keep from spinning if it
            // happens anyway.
            usleep(20'000);
        }
    }
}

} // namespace rz::sim
