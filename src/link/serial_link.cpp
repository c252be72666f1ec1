#include "serial_link.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include "link/reply_collector.h"

Q_LOGGING_CATEGORY(lcLine, "raduzeze.line", QtWarningMsg)

namespace rz {

namespace {

QByteArray Printable(const std::string& frame) {
    QByteArray text = QByteArray::fromStdString(frame);
    text.replace("\r", "<CR>").replace("\n", "<LF>");
    return text;
}

} // namespace

Serial_link::Serial_link(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::errorOccurred, this, &Serial_link::on_error);
}

Serial_link::~Serial_link() { close(); }

Serial_link::Open_result Serial_link::open(const QString& device) {
    close();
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
    const auto size = static_cast<qint64>(request.size());
    return port_.write(request.data(), size) == size;
}

bool Serial_link::drain_into(Reply_collector& collector) {
    char c;
    while (!collector.complete() && port_.isOpen() && port_.getChar(&c)) collector.feed(c);
    return collector.complete();
}

std::string Serial_link::receive_reply(int timeout_ms) {
    if (!port_.isOpen() || wait_loop_) return {};
    Reply_collector collector;
    if (!drain_into(collector)) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(&port_, &QSerialPort::readyRead, &loop, [&] {
            if (drain_into(collector)) loop.quit();
        });
        wait_loop_ = &loop;
        // A time-out of 0 or less would stop the timer for good; one millisecond still ends it.
        timer.start(std::max(timeout_ms, 1));
        loop.exec();
        wait_loop_ = nullptr;
        disconnect(&port_, &QSerialPort::readyRead, &loop, nullptr);
    }
    if (!collector.complete()) {
        qCDebug(lcLine) << "<- (time-out)";
        return {};
    }
    qCDebug(lcLine) << "<-" << Printable(collector.line()).constData();
    return collector.line();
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
