#include "tcp_link.h"

#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <algorithm>
#include <thread>

#include "link/com_port_settings.h"
#include "link/line_tap.h"
#include "link/printable_frame.h"
#include "protocol/reply_collector.h"
#include "protocol/reply_judgement.h"
#include "protocol/reply_timing.h"

Q_DECLARE_LOGGING_CATEGORY(lcLine)

namespace rz {

namespace {

// Milliseconds left to the deadline, rounded up: a wait never ends before it.
int Ms_left(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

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

Tcp_link::Tcp_link() = default;

Tcp_link::~Tcp_link() {
    close();
}

bool Tcp_link::is_open() const {
    return socket_ && input_;
}

std::chrono::milliseconds Tcp_link::reopen_pause(int failures) const {
    return std::chrono::milliseconds(250 << std::clamp(failures, 0, 2));
}

Port_link::Open_result Tcp_link::open(const QString& device) {
    close();
    device_ = device;
    problem_ = Port_problem::None;
    error_text_.clear();
    found_.clear();
    const Device_server_parse parsed = Parse_device_server(device);
    if (!parsed.address) return fail(Port_problem::Bad_address, parsed.error);
    const auto deadline = Clock::now() + Connect_timeout;
    if (!connect_to(*parsed.address, deadline)) return Open_result::Failed;
    if (parsed.address->protocol == Device_server_address::Protocol::Rfc2217 &&
        !negotiate(deadline)) {
        // A server that cannot open its own serial port takes the connection and closes it.
        if (problem_ == Port_problem::Gone) return fail(Port_problem::Refused, error_text_);
        return Open_result::Failed;
    }
    qCInfo(lcLine) << "opened" << device << found_;
    return Open_result::Opened;
}

Port_link::Open_result Tcp_link::fail(Port_problem problem, QString reason) {
    qCDebug(lcLine) << "cannot open" << device_ << ":" << reason;
    close();
    problem_ = problem;
    error_text_ = std::move(reason);
    return problem == Port_problem::Bad_address || problem == Port_problem::Unknown_host
               ? Open_result::Wrong_port
               : Open_result::Failed;
}

bool Tcp_link::connect_to(const Device_server_address& address, Clock::time_point deadline) {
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
        fail(Problem_of(error), why);
        return false;
    }
    input_.emplace(*socket_);
    found_ =
        socket_->peerAddress().toString() + QLatin1Char(':') + QString::number(socket_->peerPort());
    return true;
}

// RFC 2217: the server must take the COM port option, then the line's settings, within the
// connect time-out; its answers are checked, the line's bytes before them dropped.
bool Tcp_link::negotiate(Clock::time_point deadline) {
    telnet_.emplace();
    if (!write_bytes(telnet_->ask_com_port())) return false;
    while (telnet_->com_port() == Telnet_codec::Com_port::Asked && wait_for_input(deadline)) {
    }
    if (!is_open()) return false;
    if (telnet_->com_port() == Telnet_codec::Com_port::Refused) {
        fail(Port_problem::Settings_refused,
             QStringLiteral("the server refused the COM port control (RFC 2217)"));
        return false;
    }
    if (telnet_->com_port() != Telnet_codec::Com_port::Agreed) {
        fail(Port_problem::No_answer, QStringLiteral("no answer to the RFC 2217 negotiation "
                                                     "within %1 ms")
                                          .arg(Connect_timeout.count()));
        return false;
    }
    telnet_->take_com_port_answers();
    if (!write_bytes(Com_port_settings_request())) return false;
    std::vector<Telnet_codec::Com_port_answer> answers;
    while (is_open()) {
        for (auto& answer : telnet_->take_com_port_answers())
            answers.push_back(std::move(answer));
        if (Com_port_settings_answered(answers) || !wait_for_input(deadline)) break;
    }
    if (!is_open()) return false;
    if (const auto refusal = Com_port_settings_refusal(answers)) {
        fail(Com_port_settings_answered(answers) ? Port_problem::Settings_refused
                                                 : Port_problem::No_answer,
             QString::fromStdString(*refusal));
        return false;
    }
    held_.clear();
    found_ += QStringLiteral(", RFC 2217: 19200 baud, 8 data bits, no parity, 1 stop bit");
    return true;
}

void Tcp_link::close() {
    reply_due_.reset();
    reply_awaited_ = false;
    owed_.reset();
    retried_after_timeout_ = false;
    held_.clear();
    telnet_.reset();
    input_.reset();
    if (!socket_) return;
    socket_->abort();
    socket_.reset();
}

void Tcp_link::lose(QString reason) {
    qCWarning(lcLine) << "line lost:" << device_ << reason;
    close();
    problem_ = Port_problem::Gone;
    error_text_ = std::move(reason);
}

// Moves what the connection brought into held_, through the Telnet layer in RFC 2217 mode,
// and answers the server's option talk at once. False when the connection is gone.
bool Tcp_link::pump() {
    std::string bytes;
    const bool open = input_->take(bytes);
    if (telnet_) {
        telnet_->feed(bytes, held_);
        const std::string answers = telnet_->take_answers();
        if (open && !answers.empty() && !write_bytes(answers)) return false;
    } else {
        held_ += bytes;
    }
    if (open) return true;
    lose(input_->error_text());
    return false;
}

// Sleeps on the socket until something comes, the deadline passes or the connection goes.
// False for the last two.
bool Tcp_link::wait_for_input(Clock::time_point deadline) {
    switch (input_->wait(deadline)) {
    case Socket_input::Wait::Ready:
        return pump();
    case Socket_input::Wait::Timed_out:
        return false;
    case Socket_input::Wait::Gone:
        lose(input_->error_text());
        return false;
    }
    return false;
}

// Writes the bytes whole; false, with the connection given up, when they cannot go.
bool Tcp_link::write_bytes(const std::string& bytes) {
    if (input_->write(bytes)) return true;
    lose(input_->error_text());
    return false;
}

bool Tcp_link::take_input(Reply_collector& collector) {
    std::size_t used = 0;
    while (used < held_.size() && !collector.complete())
        collector.feed(held_[used++]);
    held_.erase(0, used);
    return is_open();
}

bool Tcp_link::send(const std::string& request) {
    request_in_hand_ = request;
    reply_time_.reset();
    if (!is_open()) return false;
    let_late_reply_pass(request);
    if (!is_open()) return false;
    // Whatever came in the meantime is a reply that came after its time-out.
    if (!pump()) return false;
    held_.clear();
    qCDebug(lcLine) << "->" << Printable_frame(request).constData();
    const auto written_at = Clock::now();
    if (!write_bytes(telnet_ ? Telnet_codec::escape(request) : request)) {
        if (tap_) tap_->record(Frame_direction::Tx, request, Frame_mark::Not_sent);
        return false;
    }
    if (tap_) tap_->record(Frame_direction::Tx, request);
    reply_awaited_ = true;
    // The server puts the request on the line at 19200 baud as it comes; the reply can be
    // whole no sooner than both have crossed it.
    request_end_ = std::max(written_at + Line_time(request.size()), Clock::now());
    if (const std::size_t reply = Expected_reply_to(request); reply != 0)
        reply_due_ = written_at + Line_time(request.size() + reply);
    else
        reply_due_.reset();
    return true;
}

// As the serial link does: a late reply to a request of the same shape is given one more
// time-out to come and is passed over; the same request asked again goes at once.
void Tcp_link::let_late_reply_pass(const std::string& request) {
    const std::optional<Owed_reply> owed = std::exchange(owed_, std::nullopt);
    retried_after_timeout_ = owed && owed->request == request;
    if (!owed || retried_after_timeout_ || owed->same_request_only ||
        Match_reply(request, owed->request) != Reply_match::Belongs)
        return;
    Reply_collector collector(owed->request);
    held_.clear();
    while (take_input(collector) && !collector.complete() && wait_for_input(owed->until)) {
    }
    if (collector.complete() && tap_)
        tap_->record(Frame_direction::Rx, collector.line(), Frame_mark::Passed_over,
                     Match_name(Reply_match::Late));
}

std::string Tcp_link::receive_reply(int timeout_ms) {
    if (!is_open()) return {};
    const auto timeout = std::chrono::milliseconds(std::max(timeout_ms, 1));
    const auto deadline = (reply_awaited_ ? request_end_ : Clock::now()) + timeout;
    if (reply_due_)
        std::this_thread::sleep_until(std::min(*std::exchange(reply_due_, {}), deadline));
    Reply_collector collector(request_in_hand_);
    // What came while the thread slept waits in the system's buffer: one read takes it.
    pump();
    while (take_input(collector) && !collector.complete() && wait_for_input(deadline)) {
    }
    const auto completed_at = Clock::now();
    const bool awaited = std::exchange(reply_awaited_, false);
    for (const Reply_collector::Passed_over& line : collector.passed_over()) {
        qCDebug(lcLine) << "<- (passed over:" << Match_name(line.why) << ")"
                        << Printable_frame(line.line).constData();
        if (tap_)
            tap_->record(Frame_direction::Rx, line.line, Frame_mark::Passed_over,
                         Match_name(line.why));
    }
    if (!collector.complete()) {
        qCDebug(lcLine) << "<- (time-out)";
        if (tap_ && awaited)
            tap_->record(Frame_direction::Rx, collector.line(), Frame_mark::Timeout);
        if (awaited && is_open()) owed_ = Owed_reply{request_in_hand_, deadline + timeout};
        return {};
    }
    qCDebug(lcLine) << "<-" << Printable_frame(collector.line()).constData();
    if (awaited && retried_after_timeout_)
        owed_ = Owed_reply{request_in_hand_, deadline + timeout, true};
    if (awaited && completed_at <= deadline && !retried_after_timeout_)
        reply_time_ = std::chrono::duration_cast<std::chrono::microseconds>(
            std::max(Clock::duration::zero(), completed_at - request_end_));
    if (tap_) tap_record_reply(collector.line());
    return collector.line();
}

void Tcp_link::tap_record_reply(const std::string& line) {
    const Reply_failure failure = Judge_reply(request_in_hand_, line);
    if (failure == Reply_failure::None)
        tap_->record(Frame_direction::Rx, line);
    else
        tap_->record(Frame_direction::Rx, line, Frame_mark::Refused, Failure_name(failure));
}

} // namespace rz
