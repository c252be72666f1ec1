#pragma once
// The commands of raduzeze-bus. Each checks what it was given before it opens the port,
// prints its results on standard output and its messages on standard error, and returns the
// program's exit status.

#include <QString>

#include "app/cli/bus_arguments.h"
#include "app/cli/bus_line.h"

namespace rz {

int Run_scan(const Bus_line& line);
int Run_weights(const Bus_arguments& arguments, const Bus_line& line);
int Run_backup(const Bus_arguments& arguments, const Bus_line& line, const QString& version);
int Run_compare(const Bus_arguments& arguments, const Bus_line& line);
int Run_restore(const Bus_arguments& arguments, const Bus_line& line);
// Polls until stopped, publishing the readings to a broker; not in a build without MQTT.
int Run_publish(const Bus_arguments& arguments, const Bus_line& line);

} // namespace rz
