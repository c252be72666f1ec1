#include "port_input.h"

#include <QSerialPort>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace rz {

namespace {

// Milliseconds left to the deadline, rounded up: a wait never ends before it.
int Ms_left(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

} // namespace

#ifdef Q_OS_UNIX

// QSerialPort opens the device non-blocking already; a read that blocked would hold the
// thread past its time-out, so it is made sure of.
Port_input::Port_input(QSerialPort& port) : port_(port) {
    const int fd = static_cast<int>(port_.handle());
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void Port_input::drop() {
    tcflush(static_cast<int>(port_.handle()), TCIFLUSH);
}

// The descriptor is non-blocking and QSerialPort leaves the terminal with no wake threshold:
// a read takes what is there and returns 0 when nothing is. A line that hung up reads as empty
// for good, so once the wait has seen the hang-up, an empty read is the end of the line.
bool Port_input::take(std::string& into) {
    const int fd = static_cast<int>(port_.handle());
    char buffer[512];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            if (static_cast<std::size_t>(count) < sizeof buffer) return true;
            continue;
        }
        if (count == 0 && hung_up_) {
            error_text_ = QStringLiteral("the line hung up");
            return false;
        }
        if (count == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        // EIO: the far end of a pseudo-terminal closed, an adapter was pulled.
        error_text_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
}

Port_input::Wait Port_input::wait(std::size_t characters,
                                  std::chrono::steady_clock::time_point deadline) {
    const int fd = static_cast<int>(port_.handle());
    threshold_.set(fd, static_cast<int>(std::clamp<std::size_t>(characters, 1, 255)));
    for (;;) {
        const int left = Ms_left(deadline);
        if (left == 0) return Wait::Timed_out;
        pollfd input{fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, left);
        if (ready == 0) return Wait::Timed_out;
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) hung_up_ = true;
        // Characters that came before a hang-up are still read; the read after them ends it.
        if (ready > 0 && (input.revents & POLLIN)) return Wait::Ready;
        error_text_ = ready < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                : QStringLiteral("the line hung up");
        return Wait::Gone;
    }
}

#else

Port_input::Port_input(QSerialPort& port) : port_(port) {}

void Port_input::drop() {
    port_.clear(QSerialPort::Input);
}

bool Port_input::take(std::string& into) {
    into += port_.readAll().toStdString();
    if (port_.error() != QSerialPort::ResourceError && port_.error() != QSerialPort::ReadError)
        return true;
    error_text_ = port_.errorString();
    return false;
}

// No wake threshold here: the port's wait wakes on what the driver delivers.
Port_input::Wait Port_input::wait(std::size_t, std::chrono::steady_clock::time_point deadline) {
    const int left = Ms_left(deadline);
    if (left == 0) return Wait::Timed_out;
    if (port_.waitForReadyRead(left)) return Wait::Ready;
    const auto error = port_.error();
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        error_text_ = port_.errorString();
        return Wait::Gone;
    }
    port_.clearError();
    return Wait::Timed_out;
}

#endif

} // namespace rz
