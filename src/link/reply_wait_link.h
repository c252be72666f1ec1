#pragma once
// The reply wait of a real line, whatever carries it (a serial port, a serial device server):
// the request goes out whole, the wait sleeps until the request and the whole reply can have
// crossed the wire, takes what came, and waits on the port only for a rest, always within the
// caller's time-out. A reply that comes after its time-out is kept from reading as the answer
// to the next request. The kind of line opens and closes its port; this does the rest.

#include <QString>
#include <chrono>
#include <optional>
#include <string>

#include "link/line_port.h"
#include "link/port_link.h"

namespace rz {

class Reply_collector;

class Reply_wait_link : public Port_link {
public:
    const QString& device() const { return device_; }
    Port_problem problem() const override { return problem_; }
    const QString& error_text() const override { return error_text_; }

    bool send(const std::string& request) override;
    std::string receive_reply(int timeout_ms) override;

protected:
    using Clock = std::chrono::steady_clock;

    // The port of the line, open or not.
    virtual Line_port& line_port() = 0;
    // Before an open: the name to open, and no problem yet.
    void begin_open(const QString& device);
    // The open failed, for this reason.
    void set_problem(Port_problem problem, QString reason);
    // What the wait knew of the requests sent: the port is closing.
    void forget_wait();

private:
    bool take_input(Reply_collector& collector);
    bool wait_for_input(std::size_t characters, Clock::time_point deadline);
    bool await_reply(Clock::time_point due, Clock::time_point deadline);
    bool write_now(const std::string& request);
    void lose(QString reason);
    void tap_record_reply(const std::string& line);
    void let_late_reply_pass(const std::string& request);

    // Characters that came after the reply just taken: the start of the next call's.
    std::string held_;
    QString device_;
    Port_problem problem_ = Port_problem::None;
    QString error_text_;
    // When the reply to the request just sent can be complete, as far as the line is concerned.
    // The wait sleeps until then (Line_port::await_reply) and reads what came: the characters
    // cannot cross the line any sooner, so the sleep costs no time. Only what lags behind (a
    // response delay, a slow adapter, a device server's hop) is waited for on the port.
    std::optional<Clock::time_point> reply_due_;
    // When the last character of the request in hand left, as far as the line is concerned.
    Clock::time_point request_end_;
    // A request went out and its reply has not been collected yet: a time-out now is that
    // request's (a wait that only empties the line has none).
    bool reply_awaited_ = false;
    // The request whose reply did not come within its time-out, and until when that reply may
    // still come. An instrument slower than the time-out answers while the next request waits;
    // asked the same again, its late reply would read as the new answer, one request behind.
    struct Owed_reply {
        std::string request;
        Clock::time_point until;
        // Owed by a retry that took a reply which may have been the late one: only the same
        // request again is affected (its answer is then not timed either).
        bool same_request_only = false;
    };
    std::optional<Owed_reply> owed_;
    // The request in hand is the one that just timed out, asked again: its reply is taken but
    // not timed (it may be the late one).
    bool retried_after_timeout_ = false;
};

} // namespace rz
