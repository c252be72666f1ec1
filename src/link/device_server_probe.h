#pragma once
// The serial-port dialog's "Test": connects to a device server as the program would and says
// what it found, then lets it go. It blocks for at most the connect time-out and a moment.

#include <QString>

#include "link/port_link.h"

namespace rz {

struct Device_server_probe {
    bool connected = false;
    QString found;                             // the peer, and the settings it took
    Port_problem problem = Port_problem::None; // when not connected
    QString reason;                            // the system's words, or ours
};

Device_server_probe Probe_device_server(const QString& address);

} // namespace rz
