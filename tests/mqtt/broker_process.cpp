/*
 * Runs a mosquitto broker for a test. The constructor takes a free loopback port, then writes a
 * configuration into its temporary folder: the listener, a log file, the current user to run as,
 * anonymous access or a password file, and optionally a second TLS listener with a fresh
 * certificate. It then calls start(). start() clears the old log, launches mosquitto and waits for
 * " running" in the log. stop() sends SIGTERM and waits for the broker to end, leaving the
 * configuration in place so start() can bring it back on the same port.
 */
#include "broker_process.h"

#include <QFile>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "text_wait.h"

namespace rz::test {

namespace {
constexpr int Start_ms = 10000;
} // namespace

// Binding to port 0 lets the kernel choose a port, and getsockname reads back which one. The
// result is 0 when either call fails.
int Free_port() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool Make_certificate(const QString& certificate, const QString& key) {
    Child_process tool;
    if (!tool.start("openssl",
                    {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", key, "-out", certificate, "-days", "2", "-subj",
                     "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                    "/dev/null", "/dev/null"))
        return false;
    return tool.wait_for_end(Start_ms) && tool.exit_code() == 0;
}

Broker_process::Broker_process(const Options& options) : port_(Free_port()) {
    QByteArray config = "listener " + QByteArray::number(port_) +
                        " 127.0.0.1\n"
                        "persistence false\n"
                        "log_dest file " +
                        log_path().toLocal8Bit() +
                        "\n"
                        "log_type all\n"
                        "connection_messages true\n";
    // Started as root, the broker would become the user "mosquitto", who cannot write the
    // test's folder; as anyone else it stays who it is.
    if (const passwd* who = getpwuid(getuid())) config += "user " + QByteArray(who->pw_name) + "\n";
    // With no user given, the broker accepts anyone. Otherwise mosquitto_passwd, with -b (password
    // on the command line) and -c (create the file), writes the password file before anonymous
    // access is turned off.
    if (options.user.isEmpty()) {
        config += "allow_anonymous true\n";
    } else {
        const QString passwords = dir_.filePath("passwords");
        Child_process tool;
        if (tool.start("mosquitto_passwd", {"-b", "-c", passwords, options.user, options.password}))
            tool.wait_for_end(Start_ms);
        config += "allow_anonymous false\npassword_file " + passwords.toLocal8Bit() + "\n";
    }
    if (options.tls) {
        const QString key = dir_.filePath("key.pem");
        // On any early return, started_ stays false, which started() reports.
        if (!Make_certificate(certificate(), key)) return;
        tls_port_ = Free_port();
        config += "listener " + QByteArray::number(tls_port_) + " 127.0.0.1\ncertfile " +
                  certificate().toLocal8Bit() + "\nkeyfile " + key.toLocal8Bit() + "\n";
    }
    {
        QFile file(dir_.filePath("mosquitto.conf"));
        // The file is closed at the end of this block, before mosquitto reads it. A short write
        // also leaves started_ false.
        if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) return;
    }
    started_ = start();
}

bool Broker_process::start() {
    // The log tells when it listens; an earlier run's lines must not count.
    QFile::remove(log_path());
    if (!process_.start("mosquitto", {"-c", dir_.filePath("mosquitto.conf")}, dir_.filePath("out"),
                        dir_.filePath("err")))
        return false;
    // The broker counts as up once its log contains " running" within Start_ms.
    return Wait_for_text(log_path(), " running", Start_ms);
}

// Only the process ends. The folder and ports stay, so a later start() uses the same configuration
// and port.
void Broker_process::stop() {
    process_.signal(SIGTERM);
    process_.wait_for_end(Start_ms);
}

} // namespace rz::test
