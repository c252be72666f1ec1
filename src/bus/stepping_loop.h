#pragma once
// A job that goes one step a pass (a scan, a backup, a restore) as the exchange thread runs
// it: the thread ends with the job. The step says whether there is more to do; between two
// steps the job's owner may read its progress.

#include <functional>

#include "link/line_loop.h"

namespace rz {

class Stepping_loop : public Line_loop {
public:
    struct Job {
        // One step; false once there was nothing left to do.
        std::function<bool()> step;
        // Any thread: the step in hand stops at its next request.
        std::function<void()> stop;
        // Requests sent so far, for the thread's count of exchanges.
        std::function<int()> exchanges;
        // On the exchange thread, after each step that did something.
        std::function<void()> stepped;
    };

    // `opened`, on the exchange thread, each time the port opens, before the step it allows.
    explicit Stepping_loop(Job job, std::function<void()> opened = {})
        : job_(std::move(job)), opened_(std::move(opened)) {}

    void start() override {}
    void line_opened() override {
        if (opened_) opened_();
    }
    Pass_outcome run_pass() override {
        const int before = job_.exchanges();
        const bool more = done_ ? false : job_.step();
        if (more && job_.stepped) job_.stepped();
        done_ = !more;
        return {job_.exchanges() - before, done_};
    }
    bool has_work() const override { return !done_; }
    void request_stop() override { job_.stop(); }

private:
    Job job_;
    std::function<void()> opened_;
    bool done_ = false;
};

} // namespace rz
