#pragma once
// A link the exchange thread can open by the device name it was given and open again when the
// line went away: a local serial port or a serial device server on the network.

#include <QString>
#include <chrono>

#include "link/link.h"
#include "link/port_problem.h"

namespace rz {

class Port_link : public Link {
public:
    enum class Open_result { Opened, Wrong_port, Failed };

    virtual Open_result open(const QString& device) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual Port_problem problem() const = 0;
    // The system's reason for the last failure to open, or for the loss.
    virtual const QString& error_text() const = 0;

    // Set when the line went away while open (adapter pulled, far end closed); the link is
    // closed by then. Cleared by the next open.
    bool lost() const { return problem() == Port_problem::Gone; }

    // How long the exchange thread waits before it tries to open the line again, after
    // `failures` tries in a row that failed (0 after the loss itself).
    virtual std::chrono::milliseconds reopen_pause(int failures) const {
        (void)failures;
        return std::chrono::milliseconds(1000);
    }
};

} // namespace rz
