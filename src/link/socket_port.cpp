#include "socket_port.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <algorithm>
#include <vector>

#include "link/com_port_settings.h"

namespace rz {

namespace {

Port_problem Problem_of(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return Port_problem::Unknown_host;
    case QAbstractSocket::ConnectionRefusedError:
        return Port_problem::Refused;
    case QAbstractSocket::SocketTimeoutError:
        return Port_problem::No_answer;
    default:
        return Port_problem::Other;
    }
}

} // namespace

Socket_port::Socket_port() = default;

Socket_port::~Socket_port() {
    close();
}

bool Socket_port::is_open() const {
    return socket_ && input_;
}

bool Socket_port::open(const Device_server_address& address) {
    close();
    problem_ = Port_problem::None;
    error_text_.clear();
    found_.clear();
    const auto deadline = Clock::now() + Connect_timeout;
    if (!connect_to(address, deadline)) return false;
    return address.protocol != Device_server_address::Protocol::Rfc2217 || negotiate(deadline);
}

void Socket_port::close() {
    telnet_.reset();
    input_.reset();
    if (!socket_) return;
    socket_->abort();
    socket_.reset();
}

bool Socket_port::fail(Port_problem problem, QString reason) {
    close();
    problem_ = problem;
    error_text_ = std::move(reason);
    return false;
}

bool Socket_port::connect_to(const Device_server_address& address, Clock::time_point deadline) {
    socket_ = std::make_unique<QTcpSocket>();
    // A device server sits on the plant's network: a proxy the desktop names for the web is
    // no way to it, and asking the system for one costs a thread of its own.
    socket_->setProxy(QNetworkProxy::NoProxy);
    // A request is one short write: it must leave at once, not wait for more to gather.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket_->connectToHost(address.host, address.port);
    if (!socket_->waitForConnected(std::max(Ms_left(deadline), 1))) {
        const auto error = socket_->error();
        QString why = socket_->errorString();
        if (error == QAbstractSocket::SocketTimeoutError)
            why = QStringLiteral("no connection within %1 ms").arg(Connect_timeout.count());
        return fail(Problem_of(error), why);
    }
    input_.emplace(*socket_);
    found_ =
        socket_->peerAddress().toString() + QLatin1Char(':') + QString::number(socket_->peerPort());
    return true;
}

// RFC 2217: the server must take the COM port option, then the line's settings, within the
// connect time-out; its answers are checked, the line's bytes before them dropped.
bool Socket_port::negotiate(Clock::time_point deadline) {
    telnet_.emplace();
    std::string line;
    if (!write_bytes(telnet_->ask_com_port())) return fail(Port_problem::Gone, error_text_);
    while (telnet_->com_port() == Telnet_codec::Com_port::Asked && await(deadline, line)) {
    }
    if (!is_open()) return false;
    if (telnet_->com_port() == Telnet_codec::Com_port::Refused)
        return fail(Port_problem::Settings_refused,
                    QStringLiteral("the server refused the COM port control (RFC 2217)"));
    if (telnet_->com_port() != Telnet_codec::Com_port::Agreed)
        return fail(Port_problem::No_answer,
                    QStringLiteral("no answer to the RFC 2217 negotiation within %1 ms")
                        .arg(Connect_timeout.count()));
    telnet_->take_com_port_answers();
    if (!write_bytes(Com_port_settings_request())) return fail(Port_problem::Gone, error_text_);
    std::vector<Telnet_codec::Com_port_answer> answers;
    while (is_open()) {
        for (auto& answer : telnet_->take_com_port_answers())
            answers.push_back(std::move(answer));
        if (Com_port_settings_answered(answers) || !await(deadline, line)) break;
    }
    if (!is_open()) return false;
    if (const auto refusal = Com_port_settings_refusal(answers))
        return fail(Com_port_settings_answered(answers) ? Port_problem::Settings_refused
                                                        : Port_problem::No_answer,
                    QString::fromStdString(*refusal));
    found_ += QStringLiteral(", RFC 2217: 19200 baud, 8 data bits, no parity, 1 stop bit");
    return true;
}

// During the negotiation: sleeps until the server says something and takes it. False when the
// deadline passed, or the connection went (then closed, problem Gone).
bool Socket_port::await(Clock::time_point deadline, std::string& line) {
    const Wait waited = wait(1, deadline);
    if (waited == Wait::Timed_out) return false;
    if (waited == Wait::Ready && take(line)) return true;
    fail(Port_problem::Gone, error_text_);
    return false;
}

bool Socket_port::write_bytes(const std::string& bytes) {
    if (input_->write(bytes)) return true;
    error_text_ = input_->error_text();
    return false;
}

bool Socket_port::write(const std::string& request) {
    return write_bytes(telnet_ ? Telnet_codec::escape(request) : request);
}

// In RFC 2217 mode the bytes on the connection are at least the line's characters (the Telnet
// layer only adds to them): a wait for as many bytes never sleeps past them.
Socket_port::Wait Socket_port::await_reply(Clock::time_point due, std::size_t characters,
                                           Clock::time_point deadline) {
    const Wait waited = input_->await_reply(due, characters, deadline);
    if (waited == Wait::Gone) error_text_ = input_->error_text();
    return waited;
}

bool Socket_port::drop() {
    std::string late;
    return take(late);
}

// Moves what the connection brought into `into`, through the Telnet layer in RFC 2217 mode,
// and answers the server's option talk at once. False when the connection is gone.
bool Socket_port::take(std::string& into) {
    std::string bytes;
    const bool open = input_->take(bytes);
    if (!telnet_) {
        into += bytes;
    } else {
        telnet_->feed(bytes, into);
        const std::string answers = telnet_->take_answers();
        if (open && !answers.empty()) return write_bytes(answers);
    }
    if (!open) error_text_ = input_->error_text();
    return open;
}

Socket_port::Wait Socket_port::wait(std::size_t characters, Clock::time_point deadline) {
    const Wait waited = input_->wait(characters, deadline);
    if (waited == Wait::Gone) error_text_ = input_->error_text();
    return waited;
}

} // namespace rz
