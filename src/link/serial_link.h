#pragma once
// The real line: a QSerialPort at 19200 baud, no parity, 8 data bits, 1 stop bit, driven with
// blocking waits from the exchange thread. A wait sleeps until the request and the whole reply
// can have crossed the wire, takes what came, and waits on the port only for a rest, always
// within the caller's time-out. The port object lives in the thread that opened it; its input
// is read through Port_input.

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "link/port_input.h"
#include "link/port_link.h"

class QSerialPort;

namespace rz {

class Serial_link : public Port_link {
public:
    Serial_link();
    ~Serial_link() override;
    Serial_link(const Serial_link&) = delete;
    Serial_link& operator=(const Serial_link&) = delete;

    Open_result open(const QString& device) override;
    void close() override;
    bool is_open() const override;
    const QString& device() const { return device_; }

    Port_problem problem() const override { return problem_; }
    const QString& error_text() const override { return error_text_; }

    bool send(const std::string& request) override;
    std::string receive_reply(int timeout_ms) override;

private:
    using Clock = std::chrono::steady_clock;

    bool take_input(class Reply_collector& collector);
    bool wait_for_input(std::size_t characters, Clock::time_point deadline);
    bool write_now(const std::string& request);
    void lose(QString reason);
    void tap_record_reply(const std::string& line);
    void let_late_reply_pass(const std::string& request);

    std::unique_ptr<QSerialPort> port_;
    std::optional<Port_input> input_;
    // Characters that came after the reply just taken: the start of the next call's.
    std::string held_;
    QString device_;
    // When the reply to the request just sent can be complete, as far as the line is concerned.
    // The wait sleeps until then and reads what came: the characters cannot cross the line any
    // sooner, so the sleep costs no time. Only what lags behind (a response delay, a slow
    // adapter) is waited for on the port, with the wake threshold set to it; each character
    // that comes while the thread waits on the port would wake it.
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
    Port_problem problem_ = Port_problem::None;
    QString error_text_;
};

} // namespace rz
