#include "serial_link.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <algorithm>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>
#endif

#include "link/line_tap.h"
#include "link/printable_frame.h"
#include "protocol/reply_collector.h"
#include "protocol/reply_judgement.h"
#include "protocol/reply_timing.h"

Q_LOGGING_CATEGORY(lcLine, "raduzeze.line", QtWarningMsg)

namespace rz {

namespace {

// Every reply is at least this long: ":", address, function, one data byte, LRC, CR LF.
constexpr std::size_t Shortest_reply = 11;

// Characters the reply still needs, as far as its first characters tell.
std::size_t Characters_ahead(const std::string& line) {
    std::size_t length = Expected_reply_length(line);
    if (length == 0) length = std::max(Shortest_reply, line.size() + 1);
    return length > line.size() ? length - line.size() : 1;
}

Port_problem Problem_of(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError:
        return Port_problem::None;
    case QSerialPort::DeviceNotFoundError:
        return Port_problem::Not_found;
    case QSerialPort::PermissionError:
        return Port_problem::No_permission;
    case QSerialPort::OpenError:
        return Port_problem::In_use;
    case QSerialPort::UnsupportedOperationError:
        return Port_problem::Not_serial;
    case QSerialPort::ResourceError:
        return Port_problem::Gone;
    default:
        return Port_problem::Other;
    }
}

bool May_read_and_write(const QString& device) {
#ifdef Q_OS_UNIX
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
#else
    Q_UNUSED(device);
    return false;
#endif
}

} // namespace

Serial_link::Serial_link() = default;

Serial_link::~Serial_link() {
    close();
}

bool Serial_link::is_open() const {
    return port_ && port_->isOpen();
}

Serial_link::Open_result Serial_link::open(const QString& device) {
    close();
    device_ = device;
    problem_ = Port_problem::None;
    error_text_.clear();
    // A fresh port object each time: nothing of a line that went away is carried over.
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(device);
    port_->setBaudRate(QSerialPort::Baud19200);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        problem_ = Problem_of(port_->error());
        // The port's lock file held by another program comes as a permission error too; when
        // we may read and write the device, that is what it was.
        if (problem_ == Port_problem::No_permission && May_read_and_write(device))
            problem_ = Port_problem::In_use;
        if (problem_ == Port_problem::None || problem_ == Port_problem::Gone)
            problem_ = Port_problem::Other;
        error_text_ = port_->errorString();
        // Tried again every second while the port is away: the thread reports it once.
        qCDebug(lcLine) << "cannot open" << device << ":" << error_text_;
        const bool missing = problem_ == Port_problem::Not_found;
        port_.reset();
        return missing ? Open_result::Wrong_port : Open_result::Failed;
    }
    input_.emplace(*port_);
    qCInfo(lcLine) << "opened" << device;
    return Open_result::Opened;
}

void Serial_link::close() {
    reply_due_.reset();
    reply_awaited_ = false;
    owed_.reset();
    retried_after_timeout_ = false;
    held_.clear();
    input_.reset();
    if (!port_) return;
    if (port_->isOpen()) port_->close();
    port_.reset();
}

// By value: the reason may be the words of the input that close() ends.
void Serial_link::lose(QString reason) {
    qCWarning(lcLine) << "line lost:" << device_ << reason;
    close();
    problem_ = Port_problem::Gone;
    error_text_ = std::move(reason);
}

bool Serial_link::send(const std::string& request) {
    request_in_hand_ = request;
    reply_time_.reset();
    if (!is_open()) return false;
    let_late_reply_pass(request);
    if (!is_open()) return false;
    // Whatever still waits in the input is a reply that came after its time-out. One that comes
    // in during or after the write is passed over by its address and function instead.
    input_->drop();
    held_.clear();
    qCDebug(lcLine) << "->" << Printable_frame(request).constData();
    const auto written_at = Clock::now();
    if (!write_now(request)) {
        if (tap_) tap_->record(Frame_direction::Tx, request, Frame_mark::Not_sent);
        return false;
    }
    if (tap_) tap_->record(Frame_direction::Tx, request);
    reply_awaited_ = true;
    // A write held by a full output buffer ends on the line no sooner than it returns.
    request_end_ = std::max(written_at + Line_time(request.size()), Clock::now());
    if (const std::size_t reply = Expected_reply_to(request); reply != 0)
        reply_due_ = written_at + Line_time(request.size() + reply);
    else
        reply_due_.reset();
    return true;
}

// A request line is short enough for the driver's output buffer, so it goes straight to the
// device: no write notifier is involved, and a port closed right after cannot lose it.
bool Serial_link::write_now(const std::string& request) {
#ifdef Q_OS_UNIX
    const int fd = static_cast<int>(port_->handle());
    std::size_t done = 0;
    while (done < request.size()) {
        const ssize_t written = ::write(fd, request.data() + done, request.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, 100) > 0 && !(out.revents & (POLLERR | POLLHUP | POLLNVAL)))
                continue;
        }
        lose(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
#else
    const auto size = static_cast<qint64>(request.size());
    if (port_->write(request.data(), size) != size || !port_->waitForBytesWritten(100)) {
        lose(port_->errorString());
        return false;
    }
    return true;
#endif
}

// Feeds the collector what has come, up to the end of the reply; the rest is held for the next
// call. False when the device went away.
bool Serial_link::take_input(Reply_collector& collector) {
    if (!input_->take(held_)) {
        lose(input_->error_text());
        return false;
    }
    std::size_t used = 0;
    while (used < held_.size() && !collector.complete())
        collector.feed(held_[used++]);
    held_.erase(0, used);
    return true;
}

// Sleeps on the port until at least `characters` more can be read or the deadline passes.
// False when the deadline passed or the device went away.
bool Serial_link::wait_for_input(std::size_t characters, Clock::time_point deadline) {
    switch (input_->wait(characters, deadline)) {
    case Port_input::Wait::Ready:
        return true;
    case Port_input::Wait::Timed_out:
        return false;
    case Port_input::Wait::Gone:
        lose(input_->error_text());
        return false;
    }
    return false;
}

// A request right after a time-out of the same instrument and function: a late reply to the
// one that timed out would read as its answer. Another request of the same shape (a register
// read after another) would take the wrong register's value: the line is given up to one more
// time-out to bring the late reply, which is passed over. The very same request asked again
// (a retry) goes at once: a late reply carries the same data, so it may be taken, only not
// timed, since when it was asked cannot be told; a lost reply then costs one time-out, not
// two. A request to another address or of another function goes at once too: its reply is
// told apart by its head.
void Serial_link::let_late_reply_pass(const std::string& request) {
    const std::optional<Owed_reply> owed = std::exchange(owed_, std::nullopt);
    retried_after_timeout_ = owed && owed->request == request;
    if (!owed || retried_after_timeout_ || owed->same_request_only ||
        Match_reply(request, owed->request) != Reply_match::Belongs)
        return;
    Reply_collector collector(owed->request);
    held_.clear();
    while (take_input(collector) && !collector.complete() &&
           wait_for_input(Characters_ahead(collector.line()), owed->until)) {
    }
    if (collector.complete() && tap_)
        tap_->record(Frame_direction::Rx, collector.line(), Frame_mark::Passed_over,
                     Match_name(Reply_match::Late));
}

std::string Serial_link::receive_reply(int timeout_ms) {
    if (!is_open()) return {};
    // A time-out of 0 or less would never end the old wait; one millisecond still ends it.
    const auto timeout = std::chrono::milliseconds(std::max(timeout_ms, 1));
    // The time-out counts from where the reply time counts, the end of the request on the line,
    // so that no reply taken can have taken longer than the time-out.
    const auto deadline = (reply_awaited_ ? request_end_ : Clock::now()) + timeout;
    if (reply_due_)
        std::this_thread::sleep_until(std::min(*std::exchange(reply_due_, {}), deadline));
    Reply_collector collector(request_in_hand_);
    while (take_input(collector) && !collector.complete() &&
           wait_for_input(Characters_ahead(collector.line()), deadline)) {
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
    // Found whole only after the deadline, the thread was held (a busy machine) past the moment
    // the last character came, which it cannot tell: no time rather than one too long.
    // A retry's reply may have been the late one of the request before it; then its own is
    // still to come, and the same request asked next must not be timed by it either.
    if (awaited && retried_after_timeout_)
        owed_ = Owed_reply{request_in_hand_, deadline + timeout, true};
    if (awaited && completed_at <= deadline && !retried_after_timeout_)
        reply_time_ = std::chrono::duration_cast<std::chrono::microseconds>(
            std::max(Clock::duration::zero(), completed_at - request_end_));
    if (tap_) tap_record_reply(collector.line());
    return collector.line();
}

void Serial_link::tap_record_reply(const std::string& line) {
    const Reply_failure failure = Judge_reply(request_in_hand_, line);
    if (failure == Reply_failure::None)
        tap_->record(Frame_direction::Rx, line);
    else
        tap_->record(Frame_direction::Rx, line, Frame_mark::Refused, Failure_name(failure));
}

} // namespace rz
