#pragma once
// A real mosquitto broker for a test, on a loopback port no one else uses, with its own
// configuration and log in a temporary folder. Stopped with SIGTERM when the fixture goes; it
// can be stopped and started again on the same port, as a broker restarted by its operator.

#include <QString>
#include <QTemporaryDir>

#include "../support/child_process.h"

namespace rz::test {

// A loopback port free at the moment of asking (bound to port 0, then let go).
int Free_port();
// A self-signed certificate for 127.0.0.1 and its key, made by openssl; false when it failed.
bool Make_certificate(const QString& certificate, const QString& key);

class Broker_process {
public:
    struct Options {
        QString user; // with a login, the broker accepts that user and password only
        QString password;
        bool tls = false; // a second listener, for TLS, with a certificate of its own
    };
    Broker_process() : Broker_process(Options{}) {}
    explicit Broker_process(const Options& options);

    // Started and listening; false when it did not come up.
    bool start();
    void stop();
    bool started() const { return started_; }
    int port() const { return port_; }
    QString url() const { return "mqtt://127.0.0.1:" + QString::number(port_); }
    // The TLS listener, and the certificate a client must trust to use it.
    QString tls_url() const { return "mqtts://127.0.0.1:" + QString::number(tls_port_); }
    QString certificate() const { return dir_.filePath("cert.pem"); }
    QString log_path() const { return dir_.filePath("broker.log"); }

private:
    QTemporaryDir dir_;
    int port_ = 0;
    int tls_port_ = 0;
    Child_process process_;
    bool started_ = false;
};

} // namespace rz::test
