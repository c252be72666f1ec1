#include "device_server_probe.h"

#include "link/tcp_link.h"

namespace rz {

namespace {

// A server whose serial port is busy (another client holds it) takes the connection and
// closes it at once; this long it must keep it to count as there.
constexpr int Held_ms = 300;

} // namespace

Device_server_probe Probe_device_server(const QString& address) {
    Tcp_link link;
    Device_server_probe probe;
    if (link.open(address) == Port_link::Open_result::Opened) {
        link.receive_reply(Held_ms);
        if (link.is_open()) {
            probe.connected = true;
            probe.found = link.found();
            return probe;
        }
        probe.problem = Port_problem::Refused;
        probe.reason = link.error_text();
        return probe;
    }
    probe.problem = link.problem();
    probe.reason = link.error_text();
    return probe;
}

} // namespace rz
