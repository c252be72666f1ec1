#pragma once
// Where a serial device server is: "tcp://HOST:PORT" for a server that puts the socket's bytes
// on the line as they are, "rfc2217://HOST:PORT" for one that takes the line's settings over
// Telnet (RFC 2217). HOST is a name, an IPv4 address or an IPv6 address in brackets.

#include <QString>
#include <optional>

namespace rz {

struct Device_server_address {
    enum class Protocol { Raw_tcp, Rfc2217 };
    Protocol protocol = Protocol::Raw_tcp;
    QString host; // without the brackets of an IPv6 address
    quint16 port = 0;
};

// Whether the device name is meant as a device server's address, well formed or not: it
// starts with one of the two schemes. Anything else is a serial port's name.
bool Is_device_server_name(const QString& device);

struct Device_server_parse {
    std::optional<Device_server_address> address;
    QString error; // what is wrong with it, in English, when there is no address
};
Device_server_parse Parse_device_server(const QString& device);

} // namespace rz
