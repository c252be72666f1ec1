#pragma once
// raduzeze-bus read and write: the register console from a terminal or a script, and the
// journal every write of raduzeze-bus goes into.

#include <memory>

#include "app/cli/bus_arguments.h"
#include "app/cli/bus_line.h"
#include "settings/journal_writer.h"

namespace rz {

int Run_read(const Bus_arguments& arguments, const Bus_line& line);
int Run_write(const Bus_arguments& arguments, const Bus_line& line);

// The journal in the settings folder; a disk that refuses it is told once on standard error.
std::unique_ptr<Journal_writer> Open_journal(const Bus_line& line);

} // namespace rz
