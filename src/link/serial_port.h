#pragma once
// The serial port itself, as the reply wait uses it: opened at 19200 baud, no parity, 8 data
// bits, 1 stop bit, no flow control; a request written whole; the input dropped, taken, and
// waited for. Each platform has its own file (serial_port_posix.cpp, serial_port_windows.cpp),
// and each waits on the port as its system means it to: the thread sleeps in the kernel until
// the characters the reply still needs have come or the deadline passes, so that it wakes once
// for the end of a reply rather than once a character, and costs nothing while it waits.

#include <QString>
#include <chrono>
#include <memory>
#include <string>

namespace rz {

// Why a port could not be opened, or why it went away; the system's own words come with it.
enum class Port_problem { None, Not_found, No_permission, In_use, Not_serial, Gone, Other };

class Serial_port {
public:
    using Clock = std::chrono::steady_clock;
    enum class Wait { Ready, Timed_out, Gone };

    Serial_port();
    ~Serial_port();
    Serial_port(const Serial_port&) = delete;
    Serial_port& operator=(const Serial_port&) = delete;

    // Opens and sets up the device ("/dev/ttyUSB0", "COM3"); on failure problem() and
    // error_text() say why.
    bool open(const QString& device);
    void close();
    bool is_open() const;
    Port_problem problem() const { return problem_; }

    // The whole request, at once; false when the device went away (error_text() says why).
    bool write(const std::string& request);
    // The reply to the request just written cannot be complete before `due`: the thread
    // sleeps until then, or (where sleeps end late) a little less, since the characters
    // cannot come any sooner and a wait on the port would wake it early.
    void before_reply(Clock::time_point due);
    // Drops what waits in the input: a reply that came after its time-out.
    void drop();
    // Appends every character that has arrived; false when the device went away.
    bool take(std::string& into);
    // Sleeps until at least `characters` can be taken, the deadline passes or the device goes.
    Wait wait(std::size_t characters, Clock::time_point deadline);
    // The system's words for the last failure: to open, to write, or the loss.
    const QString& error_text() const { return error_text_; }

private:
    // What the platform holds of an open port (serial_port_<platform>.cpp).
    struct Native;
    std::unique_ptr<Native> native_;
    Port_problem problem_ = Port_problem::None;
    QString error_text_;
};

// Milliseconds left to the deadline, rounded up: a wait never ends before it.
int Ms_left(Serial_port::Clock::time_point deadline);

} // namespace rz
