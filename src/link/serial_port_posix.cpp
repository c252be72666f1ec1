// The port on Linux and other Unix systems. QSerialPort opens, configures and closes the
// terminal; the writes, the reads and the wait go straight to its descriptor (write, read,
// poll) on the exchange thread. QSerialPort's own path for a read (socket notifiers switched
// off and on, a ring buffer, a readyRead signal, its timers) cost more than the exchange itself.
#include "link/serial_port.h"

#include <QFile>
#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "link/wake_threshold.h"

namespace rz {

struct Serial_port::Native {
    QSerialPort port;
    int fd = -1;
    // The terminal's wake threshold, raised to what the rest of a reply needs.
    Wake_threshold threshold;
    bool hung_up = false; // the wait saw the line hang up: a read that finds nothing ends it
};

namespace {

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
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}

QString System_words() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

Serial_port::Serial_port() = default;

Serial_port::~Serial_port() {
    close();
}

bool Serial_port::is_open() const {
    return native_ && native_->port.isOpen();
}

bool Serial_port::open(const QString& device) {
    close();
    problem_ = Port_problem::None;
    error_text_.clear();
    // A fresh port object each time: nothing of a line that went away is carried over.
    native_ = std::make_unique<Native>();
    QSerialPort& port = native_->port;
    port.setPortName(device);
    port.setBaudRate(QSerialPort::Baud19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        problem_ = Problem_of(port.error());
        // The port's lock file held by another program comes as a permission error too; when
        // we may read and write the device, that is what it was.
        if (problem_ == Port_problem::No_permission && May_read_and_write(device))
            problem_ = Port_problem::In_use;
        if (problem_ == Port_problem::None || problem_ == Port_problem::Gone)
            problem_ = Port_problem::Other;
        error_text_ = port.errorString();
        native_.reset();
        return false;
    }
    native_->fd = static_cast<int>(port.handle());
    // QSerialPort opens the device non-blocking already; a read that blocked would hold the
    // thread past its time-out, so it is made sure of.
    const int flags = fcntl(native_->fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(native_->fd, F_SETFL, flags | O_NONBLOCK);
    return true;
}

void Serial_port::close() {
    if (!native_) return;
    if (native_->port.isOpen()) native_->port.close();
    native_.reset();
}

// A request line is short enough for the driver's output buffer, so it goes straight to the
// device: no write notifier is involved, and a port closed right after cannot lose it.
bool Serial_port::write(const std::string& request) {
    const int fd = native_->fd;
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
        error_text_ = System_words();
        return false;
    }
    return true;
}

Serial_port::Wait Serial_port::await_reply(Clock::time_point due, std::size_t, Clock::time_point) {
    std::this_thread::sleep_until(due);
    return Wait::Ready;
}

bool Serial_port::drop() {
    tcflush(native_->fd, TCIFLUSH);
    return true;
}

// The descriptor is non-blocking and QSerialPort leaves the terminal with no wake threshold:
// a read takes what is there and returns 0 when nothing is. A line that hung up reads as empty
// for good, so once the wait has seen the hang-up, an empty read is the end of the line.
bool Serial_port::take(std::string& into) {
    char buffer[512];
    for (;;) {
        const ssize_t count = ::read(native_->fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            if (static_cast<std::size_t>(count) < sizeof buffer) return true;
            continue;
        }
        if (count == 0 && native_->hung_up) {
            error_text_ = QStringLiteral("the line hung up");
            return false;
        }
        if (count == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        // EIO: the far end of a pseudo-terminal closed, an adapter was pulled.
        error_text_ = System_words();
        return false;
    }
}

// The terminal's wake threshold (VMIN) set to the characters still needed: poll reports the
// input only when they are there.
Serial_port::Wait Serial_port::wait(std::size_t characters, Clock::time_point deadline) {
    const int fd = native_->fd;
    native_->threshold.set(fd, static_cast<int>(std::clamp<std::size_t>(characters, 1, 255)));
    for (;;) {
        const int left = Ms_left(deadline);
        if (left == 0) return Wait::Timed_out;
        pollfd input{fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, left);
        if (ready == 0) return Wait::Timed_out;
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) native_->hung_up = true;
        // Characters that came before a hang-up are still read; the read after them ends it.
        if (ready > 0 && (input.revents & POLLIN)) return Wait::Ready;
        error_text_ = ready < 0 ? System_words() : QStringLiteral("the line hung up");
        return Wait::Gone;
    }
}

} // namespace rz
