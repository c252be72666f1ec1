#pragma once
// What raduzeze-bus needs to talk on the line: the settings found as the program finds them,
// the port they name (or the one given), and a job run on the exchange thread to its end
// while the main thread waits in its event loop.

#include <QString>
#include <array>
#include <vector>

#include "app/cli/bus_arguments.h"
#include "link/line_loop.h"
#include "link/named_link.h"
#include "settings/prog_settings.h"

namespace rz {

struct Bus_line {
    QString settings_folder;
    QString device;
    Prog_settings settings;
    std::array<bool, 32> ticked{}; // Strum.ini
    int scan_timeout_ms = 300;     // the monitor's, for the scan and the weights
    int setup_timeout_ms = 300;    // the setup window's, for the configurations

    std::vector<int> ticked_addresses() const;
};

// The settings and the port for these arguments.
Bus_line Find_bus_line(const Bus_arguments& arguments);

// Runs the loop on the exchange thread over `link` until it finishes. False, with the reason,
// when the port could not be opened: then nothing was sent.
bool Run_on_line(const Bus_line& line, Port_link& link, Line_loop& loop, QString* reason);

} // namespace rz
