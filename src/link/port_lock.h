#pragma once
// Who holds a serial port: the port's lock file names the program and its process, as the
// serial port library writes it ("LCK..ttyUSB0" in the system's lock folder: the process
// number, the program's name, the host). A port in use can then be told by its holder.

#include <QString>
#include <optional>

namespace rz {

// "raduzeze (process 4321)" for the running process that holds the device's lock; none when
// no lock file names a running process (or the platform keeps no such files).
std::optional<QString> Port_lock_holder(const QString& device);

} // namespace rz
