#pragma once
// The line through a serial device server: a TCP connection whose bytes are the line's
// ("tcp://HOST:PORT"), or the same under Telnet with the line's settings set by RFC 2217
// ("rfc2217://HOST:PORT"). It keeps the serial link's contract, with the same reply wait
// (Reply_wait_link): the request goes out whole before the reply is awaited, the wait sleeps
// on the socket until as much of the reply as it can count on has come, and the same reply
// time-outs, late replies and taps apply.

#include <QString>
#include <chrono>

#include "link/reply_wait_link.h"
#include "link/socket_port.h"

namespace rz {

class Tcp_link : public Reply_wait_link {
public:
    static constexpr std::chrono::milliseconds Connect_timeout = Socket_port::Connect_timeout;

    Tcp_link();
    ~Tcp_link() override;
    Tcp_link(const Tcp_link&) = delete;
    Tcp_link& operator=(const Tcp_link&) = delete;

    Open_result open(const QString& device) override;
    void close() override;
    bool is_open() const override;
    // A server that restarts is usually back within a second: the first tries come sooner,
    // then once a second, so polling resumes soon after it without a busy loop.
    std::chrono::milliseconds reopen_pause(int failures) const override;

    // What the connection found, for the user: the peer's address, and in RFC 2217 mode the
    // settings the server confirmed.
    const QString& found() const { return port_.found(); }

private:
    Line_port& line_port() override { return port_; }
    Open_result fail(Port_problem problem, QString reason);

    Socket_port port_;
};

} // namespace rz
