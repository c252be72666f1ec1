#pragma once
// ser2net, the serial device server software, as a child process serving one serial device on
// the loopback address: in raw TCP mode or in Telnet mode with RFC 2217. Stopped with SIGTERM
// when the fixture goes; it can be stopped and started again on the same port, as a gateway
// that restarts.

#include <QString>
#include <QTemporaryDir>

#include "child_process.h"

namespace rz::test {

class Ser2net_process {
public:
    enum class Mode { Raw, Rfc2217 };

    // Serves `device` (a simulator's link) on a free port of 127.0.0.1; started() tells
    // whether it listens.
    Ser2net_process(const QString& device, Mode mode);
    ~Ser2net_process();
    Ser2net_process(const Ser2net_process&) = delete;
    Ser2net_process& operator=(const Ser2net_process&) = delete;

    bool started() const { return started_; }
    // The address the program is given: "tcp://127.0.0.1:PORT" or "rfc2217://127.0.0.1:PORT".
    QString address() const;
    quint16 port() const { return port_; }
    qint64 pid() const { return process_.pid(); }

    // SIGTERM, and waits for its end; its connections are closed by then.
    bool stop();
    // After stop(): the same server again, on the same port. False when it does not listen.
    bool start();

private:
    QTemporaryDir dir_;
    Mode mode_;
    quint16 port_ = 0;
    Child_process process_;
    bool started_ = false;
};

// A port of 127.0.0.1 that nothing listens on now.
quint16 Free_loopback_port();

// Whether something listens on the port of 127.0.0.1, as the kernel's socket table says.
bool Listening(quint16 port);

} // namespace rz::test
