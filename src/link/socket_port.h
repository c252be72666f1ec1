#pragma once
// A serial device server's connection as the reply wait uses it: connected to the server and,
// in RFC 2217 mode, with the line's settings agreed; the line's bytes written and taken through
// the Telnet layer there, as they are in raw TCP mode. The socket lives in the thread that
// opened it and is driven with blocking waits, with no event loop.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "link/device_server_address.h"
#include "link/line_port.h"
#include "link/port_problem.h"
#include "link/socket_input.h"
#include "link/telnet_codec.h"

class QTcpSocket;

namespace rz {

class Socket_port : public Line_port {
public:
    // For the connection and, in RFC 2217 mode, for the server's answers to the settings.
    static constexpr std::chrono::milliseconds Connect_timeout{2000};

    Socket_port();
    ~Socket_port() override;
    Socket_port(const Socket_port&) = delete;
    Socket_port& operator=(const Socket_port&) = delete;

    // Connects and sets the line up; on failure problem() and error_text() say why (Gone: the
    // server took the connection and closed it).
    bool open(const Device_server_address& address);
    void close();
    bool is_open() const override;
    Port_problem problem() const { return problem_; }
    // What the connection found, for the user: the peer's address, and in RFC 2217 mode the
    // settings the server confirmed.
    const QString& found() const { return found_; }

    bool write(const std::string& request) override;
    Wait await_reply(Clock::time_point due, std::size_t characters,
                     Clock::time_point deadline) override;
    bool drop() override;
    bool take(std::string& into) override;
    Wait wait(std::size_t characters, Clock::time_point deadline) override;
    const QString& error_text() const override { return error_text_; }

private:
    bool connect_to(const Device_server_address& address, Clock::time_point deadline);
    bool negotiate(Clock::time_point deadline);
    bool await(Clock::time_point deadline, std::string& line);
    bool fail(Port_problem problem, QString reason);
    bool write_bytes(const std::string& bytes);

    std::unique_ptr<QTcpSocket> socket_;
    std::optional<Socket_input> input_;  // while connected
    std::optional<Telnet_codec> telnet_; // RFC 2217 mode only
    QString found_;
    Port_problem problem_ = Port_problem::None;
    QString error_text_;
};

} // namespace rz
