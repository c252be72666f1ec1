#include "reply_wait_link.h"

#include <QLoggingCategory>
#include <algorithm>

#include "link/line_tap.h"
#include "link/printable_frame.h"
#include "protocol/reply_collector.h"
#include "protocol/reply_judgement.h"
#include "protocol/reply_timing.h"

Q_LOGGING_CATEGORY(lcLine, "raduzeze.line", QtWarningMsg)

namespace rz {

namespace {

// Every reply is at least this long: ":", address, function, one data byte, LRC, CR LF.
constexpr std::size_t Shortest_reply = 11;

// Characters the reply still needs, as far as its first characters tell.
std::size_t Characters_ahead(const std::string& line) {
    std::size_t length = Expected_reply_length(line);
    if (length == 0) length = std::max(Shortest_reply, line.size() + 1);
    return length > line.size() ? length - line.size() : 1;
}

} // namespace

void Reply_wait_link::begin_open(const QString& device) {
    device_ = device;
    problem_ = Port_problem::None;
    error_text_.clear();
}

void Reply_wait_link::set_problem(Port_problem problem, QString reason) {
    problem_ = problem;
    error_text_ = std::move(reason);
}

void Reply_wait_link::forget_wait() {
    reply_due_.reset();
    reply_awaited_ = false;
    owed_.reset();
    retried_after_timeout_ = false;
    held_.clear();
}

// By value: the reason may be the words of the port that close() ends.
void Reply_wait_link::lose(QString reason) {
    qCWarning(lcLine) << "line lost:" << device_ << reason;
    close();
    set_problem(Port_problem::Gone, std::move(reason));
}

bool Reply_wait_link::send(const std::string& request) {
    request_in_hand_ = request;
    reply_time_.reset();
    if (!is_open()) return false;
    let_late_reply_pass(request);
    if (!is_open()) return false;
    // Whatever still waits in the input is a reply that came after its time-out. One that comes
    // in during or after the write is passed over by its address and function instead.
    if (!line_port().drop()) {
        lose(line_port().error_text());
        return false;
    }
    held_.clear();
    qCDebug(lcLine) << "->" << Printable_frame(request).constData();
    const auto written_at = Clock::now();
    if (!write_now(request)) {
        if (tap_) tap_->record(Frame_direction::Tx, request, Frame_mark::Not_sent);
        return false;
    }
    if (tap_) tap_->record(Frame_direction::Tx, request);
    reply_awaited_ = true;
    // A write held by a full output buffer ends on the line no sooner than it returns. A device
    // server puts the request on its line at 19200 baud as it comes: the same sums hold.
    request_end_ = std::max(written_at + Line_time(request.size()), Clock::now());
    if (const std::size_t reply = Expected_reply_to(request); reply != 0)
        reply_due_ = written_at + Line_time(request.size() + reply);
    else
        reply_due_.reset();
    return true;
}

bool Reply_wait_link::write_now(const std::string& request) {
    if (line_port().write(request)) return true;
    lose(line_port().error_text());
    return false;
}

// Feeds the collector what has come, up to the end of the reply; the rest is held for the next
// call. False when the line went away.
bool Reply_wait_link::take_input(Reply_collector& collector) {
    if (!line_port().take(held_)) {
        lose(line_port().error_text());
        return false;
    }
    std::size_t used = 0;
    while (used < held_.size() && !collector.complete())
        collector.feed(held_[used++]);
    held_.erase(0, used);
    return true;
}

// Sleeps on the port until at least `characters` more can be read or the deadline passes.
// False when the deadline passed or the line went away.
bool Reply_wait_link::wait_for_input(std::size_t characters, Clock::time_point deadline) {
    switch (line_port().wait(characters, deadline)) {
    case Line_port::Wait::Ready:
        return true;
    case Line_port::Wait::Timed_out:
        return false;
    case Line_port::Wait::Gone:
        lose(line_port().error_text());
        return false;
    }
    return false;
}

// Sleeps until the reply to the request just sent may be there. False when the line went away.
bool Reply_wait_link::await_reply(Clock::time_point due, Clock::time_point deadline) {
    if (line_port().await_reply(due, Shortest_reply, deadline) != Line_port::Wait::Gone)
        return true;
    lose(line_port().error_text());
    return false;
}

// A request right after a time-out of the same instrument and function: a late reply to the
// one that timed out would read as its answer. Another request of the same shape (a register
// read after another) would take the wrong register's value: the line is given up to one more
// time-out to bring the late reply, which is passed over. The very same request asked again
// (a retry) goes at once: a late reply carries the same data, so it may be taken, only not
// timed, since when it was asked cannot be told; a lost reply then costs one time-out, not
// two. A request to another address or of another function goes at once too: its reply is
// told apart by its head.
void Reply_wait_link::let_late_reply_pass(const std::string& request) {
    const std::optional<Owed_reply> owed = std::exchange(owed_, std::nullopt);
    retried_after_timeout_ = owed && owed->request == request;
    if (!owed || retried_after_timeout_ || owed->same_request_only ||
        Match_reply(request, owed->request) != Reply_match::Belongs)
        return;
    Reply_collector collector(owed->request);
    held_.clear();
    while (take_input(collector) && !collector.complete() &&
           wait_for_input(Characters_ahead(collector.line()), owed->until)) {
    }
    if (collector.complete() && tap_)
        tap_->record(Frame_direction::Rx, collector.line(), Frame_mark::Passed_over,
                     Match_name(Reply_match::Late));
}

std::string Reply_wait_link::receive_reply(int timeout_ms) {
    if (!is_open()) return {};
    // A time-out of 0 or less would never end the old wait; one millisecond still ends it.
    const auto timeout = std::chrono::milliseconds(std::max(timeout_ms, 1));
    // The time-out counts from where the reply time counts, the end of the request on the line,
    // so that no reply taken can have taken longer than the time-out.
    const auto deadline = (reply_awaited_ ? request_end_ : Clock::now()) + timeout;
    bool open = true;
    if (reply_due_) open = await_reply(std::min(*std::exchange(reply_due_, {}), deadline), deadline);
    Reply_collector collector(request_in_hand_);
    while (open && take_input(collector) && !collector.complete() &&
           wait_for_input(Characters_ahead(collector.line()), deadline)) {
    }
    const auto completed_at = Clock::now();
    const bool awaited = std::exchange(reply_awaited_, false);
    for (const Reply_collector::Passed_over& line : collector.passed_over()) {
        qCDebug(lcLine) << "<- (passed over:" << Match_name(line.why) << ")"
                        << Printable_frame(line.line).constData();
        if (tap_)
            tap_->record(Frame_direction::Rx, line.line, Frame_mark::Passed_over,
                         Match_name(line.why));
    }
    if (!collector.complete()) {
        qCDebug(lcLine) << "<- (time-out)";
        if (tap_ && awaited)
            tap_->record(Frame_direction::Rx, collector.line(), Frame_mark::Timeout);
        if (awaited && is_open()) owed_ = Owed_reply{request_in_hand_, deadline + timeout};
        return {};
    }
    qCDebug(lcLine) << "<-" << Printable_frame(collector.line()).constData();
    // Found whole only after the deadline, the thread was held (a busy machine) past the moment
    // the last character came, which it cannot tell: no time rather than one too long.
    // A retry's reply may have been the late one of the request before it; then its own is
    // still to come, and the same request asked next must not be timed by it either.
    if (awaited && retried_after_timeout_)
        owed_ = Owed_reply{request_in_hand_, deadline + timeout, true};
    if (awaited && completed_at <= deadline && !retried_after_timeout_)
        reply_time_ = std::chrono::duration_cast<std::chrono::microseconds>(
            std::max(Clock::duration::zero(), completed_at - request_end_));
    if (tap_) tap_record_reply(collector.line());
    return collector.line();
}

void Reply_wait_link::tap_record_reply(const std::string& line) {
    const Reply_failure failure = Judge_reply(request_in_hand_, line);
    if (failure == Reply_failure::None)
        tap_->record(Frame_direction::Rx, line);
    else
        tap_->record(Frame_direction::Rx, line, Frame_mark::Refused, Failure_name(failure));
}

} // namespace rz
