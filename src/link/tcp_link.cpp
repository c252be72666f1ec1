/*
 * Opens the line through a serial device server by parsing the device text into an address,
 * opening Socket_port on it and turning the port's problem into the link's open result. The reply
 * wait itself comes from Reply_wait_link, which reaches the socket through line_port().
 */
#include "tcp_link.h"

#include <QLoggingCategory>
#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcLine)

namespace rz {

Tcp_link::Tcp_link() = default;

Tcp_link::~Tcp_link() {
    close();
}

bool Tcp_link::is_open() const {
    return port_.is_open();
}

std::chrono::milliseconds Tcp_link::reopen_pause(int failures) const {
    // The failure count is clamped to 0..2 before the shift, so 0 failures (or a negative count)
    // give 250 ms, 1 gives 500 ms, and 2 or more give 1000 ms.
    return std::chrono::milliseconds(250 << std::clamp(failures, 0, 2));
}

Port_link::Open_result Tcp_link::open(const QString& device) {
    close();
    begin_open(device);
    const Device_server_parse parsed = Parse_device_server(device);
    if (!parsed.address) return fail(Port_problem::Bad_address, parsed.error);
    if (!port_.open(*parsed.address)) {
        // A server that cannot open its own serial port takes the connection and closes it.
        const Port_problem problem =
            port_.problem() == Port_problem::Gone ? Port_problem::Refused : port_.problem();
        return fail(problem, port_.error_text());
    }
    qCInfo(lcLine) << "opened" << device << port_.found();
    return Open_result::Opened;
}

Port_link::Open_result Tcp_link::fail(Port_problem problem, QString reason) {
    // device() is the text recorded by begin_open, so the log names what was asked for even when
    // it failed to parse.
    qCDebug(lcLine) << "cannot open" << device() << ":" << reason;
    close();
    set_problem(problem, std::move(reason));
    // Only an address that cannot be parsed or a host that cannot be found counts as Wrong_port;
    // refusals, time-outs, a dropped connection and refused settings are Failed.
    return problem == Port_problem::Bad_address || problem == Port_problem::Unknown_host
               ? Open_result::Wrong_port
               : Open_result::Failed;
}

void Tcp_link::close() {
    forget_wait();
    port_.close();
}

} // namespace rz
