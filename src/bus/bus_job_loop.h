#pragma once
// A bus job as the exchange thread runs it: one instrument a pass, its result told as soon
// as it is done, the thread ending with the job.

#include <functional>

#include "bus/bus_job.h"
#include "link/line_loop.h"

namespace rz {

class Bus_job_loop : public Line_loop {
public:
    // On the exchange thread, after each instrument: the job, with its new result last.
    using Progress = std::function<void(const Bus_job&)>;

    Bus_job_loop(Bus_job& job, Progress progress) : job_(job), progress_(std::move(progress)) {}

    void start() override {}
    void line_opened() override {}
    Pass_outcome run_pass() override {
        const int before = job_.exchanges();
        if (job_.step() && progress_) progress_(job_);
        return {job_.exchanges() - before, job_.finished()};
    }
    bool has_work() const override { return !job_.finished(); }
    void request_stop() override { job_.stop(); }

private:
    Bus_job& job_;
    Progress progress_;
};

} // namespace rz
