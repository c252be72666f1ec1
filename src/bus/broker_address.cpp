#include "bus/broker_address.h"

#include <QUrl>

namespace rz {

QString Broker_address::text() const {
    const QString shown = host.contains(':') ? '[' + host + ']' : host;
    return QString(tls ? "mqtts://" : "mqtt://") + shown + ':' + QString::number(port);
}

Broker_address Parse_broker_address(const QString& text, bool tls) {
    Broker_address address;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != "mqtt" && scheme != "mqtts")) {
        address.error = "\"" + text + "\" is not mqtt://HOST[:PORT] or mqtts://HOST[:PORT]";
        return address;
    }
    if (url.host().isEmpty()) {
        address.error = "\"" + text + "\" names no host";
        return address;
    }
    // A path, a query or a login in the address would be dropped unseen.
    if (!url.path().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        address.error = "\"" + text +
                        "\" holds more than a host and a port (the login goes in"
                        " --username and --password-file)";
        return address;
    }
    address.tls = tls || scheme == "mqtts";
    address.host = url.host();
    address.port = url.port(address.tls ? 8883 : 1883);
    // A port written as 0 is refused here.
    if (address.port < 1 || address.port > 65535) {
        address.error = "\"" + text + "\": the port is not from 1 to 65535";
        return address;
    }
    return address;
}

// Empty when acceptable. With may_hold_levels, "a/b" passes; "a/" fails either way, only with a
// different reason.
QString Topic_part_fault(const QString& part, bool may_hold_levels) {
    if (part.isEmpty()) return "is empty";
    if (part.contains('+') || part.contains('#')) return "holds a wildcard (+ or #)";
    if (!may_hold_levels && part.contains('/')) return "holds a /";
    if (part.startsWith('/') || part.endsWith('/')) return "starts or ends with a /";
    if (part.contains(QChar(0))) return "holds a NUL";
    return {};
}

} // namespace rz
