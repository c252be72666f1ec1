#pragma once
// The bytes of a device server's connection as the reply wait moves them. On Unix the waits,
// reads and writes go straight to the socket's descriptor (poll, recv, send) on the exchange
// thread, as the serial link does with its terminal, and QTcpSocket only connects and closes:
// its own path (its buffers, a wait that reads, a write that waits for the buffer to drain)
// doubled the processor time of an exchange. Elsewhere the socket's blocking waits stand in.
// Either way a wait sleeps until something can be read.

#include <QString>
#include <chrono>
#include <string>

#include "link/line_port.h"

class QTcpSocket;

namespace rz {

class Socket_input {
public:
    using Wait = Line_port::Wait;

    // The socket is connected and stays so as long as this lives.
    explicit Socket_input(QTcpSocket& socket);

    using Time = std::chrono::steady_clock::time_point;

    // Appends every byte that has come; false when the connection is gone.
    bool take(std::string& into);
    // Sleeps until at least `bytes` can be taken (fewer where the socket cannot count them, or
    // when the connection ends), the deadline passes or the connection goes.
    Wait wait(std::size_t bytes, Time deadline);
    // Sleeps until the first `bytes` of a reply due at `due` may have come: where the socket
    // can count them, until they have; elsewhere until `due`.
    Wait await_reply(Time due, std::size_t bytes, Time deadline);
    // Writes the bytes whole; false when the connection is gone.
    bool write(const std::string& bytes);
    // Why the connection is gone.
    const QString& error_text() const { return error_text_; }

private:
    QTcpSocket& socket_;
    QString error_text_;
    // The socket's wake threshold (SO_RCVLOWAT) as last set; 1 is the system's own.
    int threshold_ = 1;
};

} // namespace rz
