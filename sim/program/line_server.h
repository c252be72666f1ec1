#pragma once
// The simulator's main loop: sleeps in poll() until request characters, a client closing the
// port, or a termination signal arrive; collects request lines and hands them to the responder.

namespace rz::sim {

class Pty_port;
class Client_watch;
class Line_output;
class Responder;
class Frame_log;

// Returns when signal_fd becomes readable.
void Serve_line(Pty_port& port, Client_watch& watch, Line_output& output, Responder& responder,
                Frame_log& log, int signal_fd);

} // namespace rz::sim
