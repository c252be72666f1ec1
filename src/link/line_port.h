#pragma once
// The line's bytes as the reply wait moves them, whatever carries them: a serial port, or a
// connection to a serial device server. The wait sleeps until the reply can be complete, takes
// what came, and sleeps on the port for the rest; each kind of port sleeps as its system means
// it to, in the kernel, so that waiting costs nothing.

#include <QString>
#include <chrono>
#include <string>

namespace rz {

class Line_port {
public:
    using Clock = std::chrono::steady_clock;
    enum class Wait { Ready, Timed_out, Gone };

    virtual ~Line_port() = default;

    virtual bool is_open() const = 0;
    // The whole request, at once; false when the line went away (error_text() says why).
    virtual bool write(const std::string& request) = 0;
    // The reply to the request just written cannot be complete before `due`, nor be shorter
    // than `characters`: the thread sleeps until it may be there, the deadline passes or the
    // line goes. A serial port sleeps until `due`, or a little less where sleeps end late: its
    // characters come one by one and only the reply's head tells its length, so a wait on the
    // port would wake early. A device server sends a reply in one piece or a few: its
    // connection sleeps until the first `characters` have come.
    virtual Wait await_reply(Clock::time_point due, std::size_t characters,
                             Clock::time_point deadline) = 0;
    // Drops what waits in the input: a reply that came after its time-out. False when the
    // line went away.
    virtual bool drop() = 0;
    // Appends every character that has arrived; false when the line went away.
    virtual bool take(std::string& into) = 0;
    // Sleeps until at least `characters` can be taken (where the port can count them; else
    // until any can), the deadline passes or the line goes.
    virtual Wait wait(std::size_t characters, Clock::time_point deadline) = 0;
    // The system's words for the last failure: to open, to write, or the loss.
    virtual const QString& error_text() const = 0;
};

// Milliseconds left to the deadline, rounded up: a wait never ends before it.
int Ms_left(Line_port::Clock::time_point deadline);

} // namespace rz
