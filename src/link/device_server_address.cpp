/*
 * Turns a device name into a device server's protocol, host and port, or into an English reason it
 * cannot be used. After the scheme comes HOST:PORT, split at the last colon. The port must be 1 to
 * 5 digits and lie from 1 to 65535. The host is then checked in this order: an IPv6 address in
 * brackets, a colon outside brackets (refused), an empty host, and last a DNS-style name, which
 * also admits a dotted IPv4 address.
 */
#include "device_server_address.h"

#include <QHostAddress>

namespace rz {

namespace {

constexpr struct {
    const char* scheme;
    Device_server_address::Protocol protocol;
} Schemes[] = {
    {"tcp://", Device_server_address::Protocol::Raw_tcp},
    {"rfc2217://", Device_server_address::Protocol::Rfc2217},
};

// A host name as DNS has it: labels of letters, digits and hyphens; the underscore passes,
// since some plant networks name their machines so.
bool Is_host_name(const QString& host) {
    // 253 characters in all and 63 per label are DNS limits. An empty label rules out "a..b" and a
    // trailing dot.
    if (host.isEmpty() || host.size() > 253) return false;
    for (const QString& label : host.split(QLatin1Char('.'))) {
        if (label.isEmpty() || label.size() > 63) return false;
        if (label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-'))) return false;
        // QChar::isLetterOrNumber accepts non-ASCII letters too, so the code point test keeps
        // names to ASCII.
        for (QChar c : label)
            if (c.unicode() > 127 ||
                !(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
                return false;
    }
    return true;
}

Device_server_parse Refused(QString why) {
    return {std::nullopt, std::move(why)};
}

} // namespace

bool Is_device_server_name(const QString& device) {
    for (const auto& scheme : Schemes)
        if (device.startsWith(QLatin1String(scheme.scheme), Qt::CaseInsensitive)) return true;
    return false;
}

Device_server_parse Parse_device_server(const QString& device) {
    Device_server_address address;
    QString rest;
    // Neither scheme is a prefix of the other, so at most one matches and `rest` is what follows
    // it.
    for (const auto& scheme : Schemes)
        if (device.startsWith(QLatin1String(scheme.scheme), Qt::CaseInsensitive)) {
            address.protocol = scheme.protocol;
            rest = device.mid(int(qstrlen(scheme.scheme)));
        }
    if (!Is_device_server_name(device))
        return Refused(QStringLiteral("the address must start with tcp:// or rfc2217://"));
    // The port follows the last colon; an IPv6 address has colons of its own, so it comes in
    // brackets and the port after them.
    const int colon = rest.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return Refused(QStringLiteral("no port after the host (HOST:PORT)"));
    QString host = rest.left(colon);
    const QString port = rest.mid(colon + 1);
    // Five digits at most keeps toUInt within range. "0" and "99999" still fail the range test
    // below.
    bool number = !port.isEmpty() && port.size() <= 5;
    for (QChar c : port)
        number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const uint value = number ? port.toUInt() : 0;
    if (!number || value < 1 || value > 65535)
        return Refused(QStringLiteral("the port must be a number from 1 to 65535"));
    address.port = static_cast<quint16>(value);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
            return Refused(QStringLiteral("not an IPv6 address in the brackets"));
    } else if (host.contains(QLatin1Char(':'))) {
        return Refused(QStringLiteral("an IPv6 address goes in brackets: [ADDRESS]:PORT"));
    } else if (host.isEmpty()) {
        return Refused(QStringLiteral("no host before the port"));
    } else if (!Is_host_name(host)) {
        return Refused(QStringLiteral("not a host name or address"));
    }
    address.host = host;
    return {address, {}};
}

} // namespace rz
