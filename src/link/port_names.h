#pragma once
// COM port numbers to device names. ports.ini beside the program names the device of a port,
// one line each: "COM1 = /dev/ttyUSB0". A port it does not name gets the platform's own name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace rz {

inline constexpr char Ports_ini_name[] = "ports.ini";

// Parses ports.ini text; lines that do not read "COMn = device" are skipped.
std::map<int, std::string> Parse_ports_ini(std::string_view text);

// The platform's own name of COM n: /dev/ttyS(n-1) on Linux, COMn on Windows.
QString Platform_port_name(int com_number);

// The device for COM n, looking into ports.ini in the given folder. Without a folder (no
// settings folder could be had) there is no ports.ini to look into.
QString Port_device(int com_number, const QString& folder);

// Whether the device is there now: a path (a USB adapter's, a link to a pseudo-terminal) as a
// file, a bare name ("COM3") among the machine's serial ports.
bool Port_present(const QString& device);

// A serial port of the machine as the platform reports it.
struct Machine_port {
    QString device; // "/dev/ttyUSB0", "COM3"
    QString description;
    QString manufacturer;
    QString serial_number;
};
std::vector<Machine_port> Machine_ports();
// How the port reads in a list: the device, then what the platform says of it.
QString Machine_port_text(const Machine_port& port);

// ports.ini text with COM n mapped to device: its line replaced, or added at the end; the
// other lines as they were.
std::string Ports_ini_with(std::string_view text, int com_number, const std::string& device);

} // namespace rz
