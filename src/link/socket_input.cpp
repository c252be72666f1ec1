#include "socket_input.h"

#include <QTcpSocket>
#include <algorithm>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace rz {

namespace {

// A write of a request or a Telnet answer gets this long for room in the system's buffer.
constexpr int Write_room_ms = 2000;

} // namespace

#ifdef Q_OS_UNIX

// A pulled cable closes nothing: requests would go unacknowledged while TCP retries them ever
// more slowly, and when the cable is back the line could stay silent for as long again. Data
// unacknowledged this long ends the connection instead, so the exchange thread connects anew
// about once a second.
Socket_input::Socket_input(QTcpSocket& socket) : socket_(socket) {
#ifdef TCP_USER_TIMEOUT
    const unsigned int unacknowledged_ms = 5000;
    setsockopt(static_cast<int>(socket_.socketDescriptor()), IPPROTO_TCP, TCP_USER_TIMEOUT,
               &unacknowledged_ms, sizeof unacknowledged_ms);
#endif
}

bool Socket_input::take(std::string& into) {
    const int fd = static_cast<int>(socket_.socketDescriptor());
    char buffer[1024];
    for (;;) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        // A read that does not fill the buffer took all there was.
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            if (static_cast<std::size_t>(count) < sizeof buffer) return true;
            continue;
        }
        if (count == 0) {
            error_text_ = QStringLiteral("the server closed the connection");
            return false;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        error_text_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
}

// The wake threshold set to the bytes still needed: poll reports the input only when they are
// there, so the thread wakes once for a reply rather than for each piece of it. A hang-up or
// an error reads as input whatever the threshold: the read after it tells which.
Socket_input::Wait Socket_input::wait(std::size_t bytes, Time deadline) {
    const int fd = static_cast<int>(socket_.socketDescriptor());
    const int threshold = static_cast<int>(std::clamp<std::size_t>(bytes, 1, 4096));
    if (threshold != threshold_ &&
        setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &threshold, sizeof threshold) == 0)
        threshold_ = threshold;
    for (;;) {
        const int left = Ms_left(deadline);
        if (left == 0) return Wait::Timed_out;
        pollfd input{fd, POLLIN, 0};
        const int ready = ::poll(&input, 1, left);
        if (ready == 0) return Wait::Timed_out;
        if (ready > 0) return Wait::Ready;
        if (errno == EINTR) continue;
        error_text_ = QString::fromLocal8Bit(std::strerror(errno));
        return Wait::Gone;
    }
}

// A reply comes from the server in one piece or a few, the first when the server has
// gathered it: the threshold wakes the thread when it has come, with no sleep before.
Socket_input::Wait Socket_input::await_reply(Time, std::size_t bytes, Time deadline) {
    return wait(bytes, deadline);
}

bool Socket_input::write(const std::string& bytes) {
    const int fd = static_cast<int>(socket_.socketDescriptor());
    std::size_t done = 0;
    while (done < bytes.size()) {
        // No SIGPIPE for a server that went away: the error says it.
        const ssize_t written =
            ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{fd, POLLOUT, 0};
            if (::poll(&out, 1, Write_room_ms) > 0 && !(out.revents & (POLLERR | POLLHUP)))
                continue;
        }
        error_text_ = written < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                  : QStringLiteral("the connection takes nothing more");
        return false;
    }
    return true;
}

#else

Socket_input::Socket_input(QTcpSocket& socket) : socket_(socket) {}

bool Socket_input::take(std::string& into) {
    socket_.waitForReadyRead(0);
    const QByteArray bytes = socket_.readAll();
    into.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (socket_.state() == QAbstractSocket::ConnectedState) return true;
    error_text_ = socket_.errorString();
    return false;
}

Socket_input::Wait Socket_input::wait(std::size_t, Time deadline) {
    const int left = Ms_left(deadline);
    if (left == 0) return Wait::Timed_out;
    const bool ready = socket_.waitForReadyRead(left);
    if (ready || socket_.bytesAvailable() > 0) return Wait::Ready;
    if (socket_.state() == QAbstractSocket::ConnectedState) return Wait::Timed_out;
    error_text_ = socket_.errorString();
    return Wait::Gone;
}

// Qt's socket wakes on any byte: the thread sleeps until the reply can be complete, as for a
// serial port, and the reads and waits follow.
Socket_input::Wait Socket_input::await_reply(Time due, std::size_t, Time) {
    std::this_thread::sleep_until(due);
    return Wait::Ready;
}

bool Socket_input::write(const std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (socket_.write(bytes.data(), size) == size) {
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(Write_room_ms)) {
        }
        if (socket_.bytesToWrite() == 0) return true;
    }
    error_text_ = socket_.errorString();
    return false;
}

#endif

} // namespace rz
