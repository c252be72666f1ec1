#pragma once
// The serial port itself, as the reply wait uses it: opened at 19200 baud, no parity, 8 data
// bits, 1 stop bit, no flow control; a request written whole; the input dropped, taken, and
// waited for. Each platform has its own file (serial_port_posix.cpp, serial_port_windows.cpp),
// and each waits on the port as its system means it to: the thread sleeps in the kernel until
// the characters the reply still needs have come or the deadline passes, so that it wakes once
// for the end of a reply rather than once a character, and costs nothing while it waits.

#include <QString>
#include <memory>
#include <string>

#include "link/line_port.h"
#include "link/port_problem.h"

namespace rz {

class Serial_port : public Line_port {
public:
    Serial_port();
    ~Serial_port() override;
    Serial_port(const Serial_port&) = delete;
    Serial_port& operator=(const Serial_port&) = delete;

    // Opens and sets up the device ("/dev/ttyUSB0", "COM3"); on failure problem() and
    // error_text() say why.
    bool open(const QString& device);
    void close();
    bool is_open() const override;
    Port_problem problem() const { return problem_; }

    bool write(const std::string& request) override;
    Wait await_reply(Clock::time_point due, std::size_t characters,
                     Clock::time_point deadline) override;
    bool drop() override;
    bool take(std::string& into) override;
    Wait wait(std::size_t characters, Clock::time_point deadline) override;
    const QString& error_text() const override { return error_text_; }

private:
    // What the platform holds of an open port (serial_port_<platform>.cpp).
    struct Native;
    std::unique_ptr<Native> native_;
    Port_problem problem_ = Port_problem::None;
    QString error_text_;
};

} // namespace rz
