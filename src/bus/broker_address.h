#pragma once
// Where the weights are published: the broker's address as the command line gives it,
// mqtt://HOST[:PORT] (mqtts:// for TLS), and the topics under which a bus publishes.

#include <QString>

namespace rz {

struct Broker_address {
    QString host;
    int port = 0;
    bool tls = false;
    QString error; // why the text was refused; empty when it was not

    // mqtt://HOST:PORT as messages name the broker.
    QString text() const;
};

// The port defaults to 1883, or 8883 with TLS (mqtts://, or `tls` asked for by a CA file).
Broker_address Parse_broker_address(const QString& text, bool tls);

// A topic prefix or bus name: refused (the reason) when it is empty or holds a wildcard, and,
// for a bus name, a level separator.
QString Topic_part_fault(const QString& part, bool may_hold_levels);

} // namespace rz
