#include "responder.h"

#include <chrono>
#include <sys/prctl.h>

#include "frame_log.h"
#include "line_output.h"

namespace rz::sim {

Responder::Responder(Bus_model& bus, Wire_clock clock, Line_output& line, Frame_log& log)
    : bus_(bus), clock_(clock), line_(line), log_(log), model_time_(Monotonic_now()),
      thread_([this] { run(); }) {}

Responder::~Responder() {
    stop();
}

void Responder::post(Request request) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void Responder::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void Responder::run() {
    // A character lasts 520 us at 19200 baud; the default timer slack of 50 us would make each
    // wake-up a tenth of a character late.
    prctl(PR_SET_TIMERSLACK, 1UL);
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        answer(request);
    }
}

void Responder::answer(const Request& request) {
    const Nanos request_end = clock_.request_end(request.first_arrival, request.line.size());
    if (!wait_until(request_end)) return;
    // The model's time follows the real one, so a wobbling weight moves between two polls.
    const Nanos now = Monotonic_now();
    bus_.advance(static_cast<double>(now - model_time_) / 1e9);
    model_time_ = now;
    const std::string reply = bus_.respond(request.line);
    if (reply.empty()) return;
    const Nanos start = clock_.reply_start(request_end);
    if (!wait_until(start)) return;
    log_.outgoing(reply, start);
    transmit(reply, start);
    clock_.reply_sent(start, reply.size());
}

bool Responder::wait_until(Nanos when) {
    // steady_clock is CLOCK_MONOTONIC, the clock of every time here.
    const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(when)};
    std::unique_lock lock(mutex_);
    return !wake_.wait_until(lock, deadline, [this] { return stopping_; });
}

void Responder::transmit(const std::string& reply, Nanos start) {
    if (clock_.duration(1) == 0) {
        // An unpaced line: the whole reply at once, as a fast adapter delivers it.
        line_.write(reply.data(), reply.size());
        return;
    }
    for (std::size_t i = 0; i < reply.size(); ++i) {
        // Each character leaves when its stop bit would have: a late wake-up is made up by the
        // next characters instead of shifting the rest of the reply.
        Sleep_until(clock_.character_end(start, i));
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        line_.write(&reply[i], 1);
    }
}

} // namespace rz::sim
