#pragma once
// The line's settings as RFC 2217 sets them on a device server's port: 19200 baud, 8 data
// bits, no parity, 1 stop bit. The server answers each command with the value in force, which
// must be the one asked for: a server that keeps another would put our frames on the line at
// another speed, where no instrument reads them.

#include <optional>
#include <string>
#include <vector>

#include "link/telnet_codec.h"

namespace rz {

// The four commands, framed, in one piece.
std::string Com_port_settings_request();

// Whether every command has been answered yet.
bool Com_port_settings_answered(const std::vector<Telnet_codec::Com_port_answer>& answers);

// None when every answer holds the value asked for; else what the server kept, in English
// ("the server keeps 9600 baud").
std::optional<std::string>
Com_port_settings_refusal(const std::vector<Telnet_codec::Com_port_answer>& answers);

} // namespace rz
