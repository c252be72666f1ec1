#include "ser2net_process.h"

#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <csignal>

namespace rz::test {

namespace {

constexpr int Start_ms = 5000;

// ser2net set as a gateway for this bus should be: what comes from the line goes on at the
// frame's CR LF, not after its packing timer (two characters' time, at least 1 ms, which held
// every reply back a few milliseconds). A client that comes back (the program after its
// connection dropped) takes the line over from a connection the server still holds.
QByteArray Config(const QString& device, Ser2net_process::Mode mode, quint16 port) {
    const QByteArray accepter = mode == Ser2net_process::Mode::Rfc2217
                                    ? "telnet(rfc2217),tcp,127.0.0.1,"
                                    : "tcp,127.0.0.1,";
    return "connection: &line\n"
           "  accepter: " +
           accepter + QByteArray::number(port) +
           "\n"
           "  connector: serialdev," +
           QFile::encodeName(device) +
           ",19200n81,local\n"
           "  options:\n"
           "    kickolduser: true\n"
           "    sendon: \"\\r\\n\"\n";
}

} // namespace

quint16 Free_loopback_port() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
    return server.serverPort();
}

bool Listening(quint16 port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly)) return false;
    // "sl local_address rem_address st ...": 127.0.0.1 is 0100007F, 0A is LISTEN.
    const QByteArray local =
        "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A") return true;
    }
    return false;
}

Ser2net_process::Ser2net_process(const QString& device, Mode mode) : mode_(mode) {
    port_ = Free_loopback_port();
    QFile config(dir_.filePath(QStringLiteral("ser2net.yaml")));
    if (port_ == 0 || !config.open(QIODevice::WriteOnly) ||
        config.write(Config(device, mode, port_)) < 0)
        return;
    config.close();
    started_ = start();
}

Ser2net_process::~Ser2net_process() {
    stop();
}

QString Ser2net_process::address() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(mode_ == Mode::Rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp"))
        .arg(port_);
}

bool Ser2net_process::stop() {
    if (!process_.running()) return true;
    process_.signal(SIGTERM);
    return process_.wait_for_end(Start_ms);
}

// -n keeps it in the foreground, our child; -u leaves the system's lock folder alone; -P puts
// its pid file where it may write. It listens once it has read its configuration.
bool Ser2net_process::start() {
    if (process_.running()) return false;
    const QStringList arguments = {
        "-n", "-u", "-c", dir_.filePath("ser2net.yaml"), "-P", dir_.filePath("ser2net.pid")};
    if (!process_.start(QStringLiteral("ser2net"), arguments, dir_.filePath("out"),
                        dir_.filePath("err")))
        return false;
    return QTest::qWaitFor([this] { return Listening(port_) || !process_.running(); }, Start_ms) &&
           process_.running();
}

} // namespace rz::test
