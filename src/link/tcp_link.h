#pragma once
// The line through a serial device server: a TCP connection whose bytes are the line's
// ("tcp://HOST:PORT"), or the same under Telnet with the line's settings set by RFC 2217
// ("rfc2217://HOST:PORT"). It keeps the serial link's contract: the request goes out whole
// before the reply is awaited, the wait sleeps until the reply can have crossed the line and
// then on the socket, and the same reply time-outs, late replies and taps apply. The socket
// lives in the thread that opened it and is driven with blocking waits, with no event loop.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "link/device_server_address.h"
#include "link/port_link.h"
#include "link/socket_input.h"
#include "link/telnet_codec.h"

class QTcpSocket;

namespace rz {

class Reply_collector;

class Tcp_link : public Port_link {
public:
    // For the connection and, in RFC 2217 mode, for the server's answers to the settings.
    static constexpr std::chrono::milliseconds Connect_timeout{2000};

    Tcp_link();
    ~Tcp_link() override;
    Tcp_link(const Tcp_link&) = delete;
    Tcp_link& operator=(const Tcp_link&) = delete;

    Open_result open(const QString& device) override;
    void close() override;
    bool is_open() const override;
    Port_problem problem() const override { return problem_; }
    const QString& error_text() const override { return error_text_; }
    // A server that restarts is usually back within a second: the first tries come sooner,
    // then once a second, so polling resumes soon after it without a busy loop.
    std::chrono::milliseconds reopen_pause(int failures) const override;

    // What the connection found, for the user: the peer's address, and in RFC 2217 mode the
    // settings the server confirmed.
    const QString& found() const { return found_; }

    bool send(const std::string& request) override;
    std::string receive_reply(int timeout_ms) override;

private:
    using Clock = std::chrono::steady_clock;

    bool connect_to(const Device_server_address& address, Clock::time_point deadline);
    bool negotiate(Clock::time_point deadline);
    Open_result fail(Port_problem problem, QString reason);
    bool pump();
    bool wait_for_input(Clock::time_point deadline);
    bool write_bytes(const std::string& bytes);
    bool take_input(Reply_collector& collector);
    void lose(QString reason);
    void let_late_reply_pass(const std::string& request);
    void tap_record_reply(const std::string& line);

    std::unique_ptr<QTcpSocket> socket_;
    std::optional<Socket_input> input_;  // while connected
    std::optional<Telnet_codec> telnet_; // RFC 2217 mode only
    // The line's bytes that came and are not taken yet.
    std::string held_;
    QString device_;
    QString found_;
    Port_problem problem_ = Port_problem::None;
    QString error_text_;

    // The reply wait's timing, as the serial link keeps it (see there).
    std::optional<Clock::time_point> reply_due_;
    Clock::time_point request_end_;
    bool reply_awaited_ = false;
    struct Owed_reply {
        std::string request;
        Clock::time_point until;
        bool same_request_only = false;
    };
    std::optional<Owed_reply> owed_;
    bool retried_after_timeout_ = false;
};

} // namespace rz
