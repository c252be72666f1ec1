#include "serial_link.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

#include "link/reply_collector.h"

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

QByteArray Printable(const std::string& frame) {
    QByteArray text = QByteArray::fromStdString(frame);
    text.replace("\r", "<CR>").replace("\n", "<LF>");
    return text;
}

} // namespace

Serial_link::Serial_link(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::errorOccurred, this, &Serial_link::on_error);
}

Serial_link::~Serial_link() {
    close();
}

Serial_link::Open_result Serial_link::open(const QString& device) {
    close();
    wake_threshold_.forget();
    port_.setPortName(device);
    port_.setBaudRate(QSerialPort::Baud19200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        qCWarning(lcLine) << "cannot open" << device << ":" << port_.errorString();
        return port_.error() == QSerialPort::DeviceNotFoundError ? Open_result::Wrong_port
                                                                 : Open_result::Failed;
    }
    qCInfo(lcLine) << "opened" << device;
    return Open_result::Opened;
}

void Serial_link::close() {
    abort_wait();
    if (port_.isOpen()) port_.close();
}

bool Serial_link::send(const std::string& request) {
    if (!port_.isOpen()) return false;
    // Whatever still waits in the input is a reply that came after its time-out. Taken for the
    // reply to this request it would shift every later reply by one, and since the address of
    // a reply is not compared, one instrument's weight could show in another's cell.
    port_.clear(QSerialPort::Input);
    qCDebug(lcLine) << "->" << Printable(request).constData();
    return write_now(request);
}

// A request line is short enough for the driver's output buffer, so it goes straight to the
// device: no write notifier is switched on and off around it, and a port closed right after
// cannot lose it.
bool Serial_link::write_now(const std::string& request) {
#ifdef Q_OS_UNIX
    const ssize_t written =
        ::write(static_cast<int>(port_.handle()), request.data(), request.size());
    if (written == static_cast<ssize_t>(request.size())) return true;
    if (written < 0 && errno != EAGAIN) return false;
    const std::size_t done = written > 0 ? static_cast<std::size_t>(written) : 0;
    const auto rest = static_cast<qint64>(request.size() - done);
    if (port_.write(request.data() + done, rest) != rest) return false;
#else
    const auto size = static_cast<qint64>(request.size());
    if (port_.write(request.data(), size) != size) return false;
#endif
    port_.flush();
    return true;
}

bool Serial_link::drain_into(Reply_collector& collector) {
    char c;
    while (!collector.complete() && port_.isOpen() && port_.getChar(&c))
        collector.feed(c);
    return collector.complete();
}

std::string Serial_link::receive_reply(int timeout_ms) {
    if (!port_.isOpen() || wait_loop_) return {};
    Reply_collector collector;
    if (!drain_into(collector)) wait_for_reply(collector, timeout_ms);
    if (!collector.complete()) {
        qCDebug(lcLine) << "<- (time-out)";
        return {};
    }
    qCDebug(lcLine) << "<-" << Printable(collector.line()).constData();
    return collector.line();
}

// Waits in a local event loop until the reply is complete or the time is up.
void Serial_link::wait_for_reply(Reply_collector& collector, int timeout_ms) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto arrival = connect(&port_, &QSerialPort::readyRead, &loop, [&] {
        if (drain_into(collector)) return loop.quit();
        wake_after(Characters_ahead(collector.line()));
    });
    wake_after(Characters_ahead(collector.line()));
    wait_loop_ = &loop;
    // A time-out of 0 or less would stop the timer for good; one millisecond still ends it.
    deadline.start(std::max(timeout_ms, 1));
    loop.exec();
    wait_loop_ = nullptr;
    disconnect(arrival);
}

// Characters come one by one at the line's pace; the wait asks to be woken only once the rest
// of the reply can be there.
void Serial_link::wake_after(std::size_t characters) {
    if (!port_.isOpen()) return;
    wake_threshold_.set(port_.handle(),
                        static_cast<int>(std::clamp<std::size_t>(characters, 1, 255)));
}

void Serial_link::abort_wait() {
    if (wait_loop_) wait_loop_->quit();
}

void Serial_link::on_error(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
    qCWarning(lcLine) << "line error:" << port_.errorString();
    // The device went away (adapter pulled, far end closed): every later exchange fails fast.
    // A pseudo-terminal whose master closed reports a read error on every wake-up instead, and
    // would keep the wait spinning until its time-out.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (gone && port_.isOpen()) {
        abort_wait();
        QTimer::singleShot(0, this, [this] {
            if (port_.isOpen()) port_.close();
        });
    }
}

} // namespace rz
