#include "monitor_loop.h"

#include <chrono>

namespace rz {

Monitor_loop::Monitor_loop(Polling_cycle& cycle, Monitor_board& board, Publish publish)
    : cycle_(cycle), board_(board), publish_(std::move(publish)) {}

// The instruments may have been changed while the line was away: their division codes are
// read again, after whatever half reply the line still carries has died out.
void Monitor_loop::line_opened() {
    cycle_.Forget_divisions();
    board_.mark_all_not_read();
    after_gap_ = true;
    cycle_.Empty_line();
}

Pass_outcome Monitor_loop::run_pass() {
    if (!scan_ && !job_) {
        std::lock_guard lock(scan_mutex_);
        scan_ = std::move(scan_requested_);
        if (!scan_) job_ = std::move(job_requested_);
        // A reply still on its way to the last poll would be taken for the first address's.
        if (scan_ || job_) cycle_.Empty_line();
        // The cells stand still meanwhile: what they show is no longer live.
        if (scan_ || job_) {
            board_.mark_all_not_read();
            after_gap_ = true;
        }
    }
    if (scan_) return scan_pass();
    if (job_) return job_pass();
    if (std::optional<std::function<int()>> task = take_task()) {
        // A reply still on its way to the last poll would be taken for the task's.
        cycle_.Empty_line();
        const int exchanges = (*task)();
        ++passes_;
        return {exchanges, false};
    }
    const Pass_result result = cycle_.run_pass();
    ++passes_;
    const bool polled = !result.stopped && !result.setup_entered;
    if (polled) ++polling_passes_;
    publish(std::nullopt, polled);
    return {result.exchanges, result.setup_entered};
}

Pass_outcome Monitor_loop::scan_pass() {
    const int before = scan_->exchanges();
    scan_->step();
    ++passes_;
    const int exchanges = scan_->exchanges() - before;
    Scan_progress progress{
        scan_->address_in_hand(), scan_->finished(), scan_->cancelled(), scan_->line_failed(), {}};
    if (progress.finished) {
        progress.found = scan_->found();
        scan_.reset();
    }
    publish(std::move(progress));
    return {exchanges, false};
}

Pass_outcome Monitor_loop::job_pass() {
    const int before = job_->exchanges();
    job_->step();
    ++passes_;
    const int exchanges = job_->exchanges() - before;
    const Job_progress progress{static_cast<int>(job_->results().size()),
                                static_cast<int>(job_->plan().addresses.size()), job_->finished()};
    if (progress.finished) {
        std::lock_guard lock(scan_mutex_);
        job_.reset();
        cycle_.Forget_divisions();
    }
    publish(std::nullopt, false, progress);
    return {exchanges, false};
}

void Monitor_loop::request_stop() {
    cycle_.request_stop();
    std::lock_guard lock(scan_mutex_);
    if (job_) job_->stop();
}

void Monitor_loop::start_job(std::shared_ptr<Bus_job> job) {
    std::lock_guard lock(scan_mutex_);
    job_requested_ = std::move(job);
}

void Monitor_loop::run_task(std::function<int()> task) {
    std::lock_guard lock(scan_mutex_);
    tasks_.push_back(std::move(task));
}

std::optional<std::function<int()>> Monitor_loop::take_task() {
    std::lock_guard lock(scan_mutex_);
    if (tasks_.empty()) return std::nullopt;
    std::function<int()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
}

void Monitor_loop::start_scan(std::shared_ptr<Bus_scan> scan) {
    std::lock_guard lock(scan_mutex_);
    scan_requested_ = std::move(scan);
}

bool Monitor_loop::has_work() const {
    std::lock_guard lock(scan_mutex_);
    return board_.any_ticked() || cycle_.setup_requested() || scan_ || scan_requested_ || job_ ||
           job_requested_ || !tasks_.empty();
}

void Monitor_loop::publish(std::optional<Scan_progress> scan, bool polled,
                           std::optional<Job_progress> job) {
    Monitor_batch batch = board_.take_changes();
    batch.scan = std::move(scan);
    batch.job = job;
    if (statistics_watched_) batch.statistics = cycle_.statistics();
    // Only a pass that went round the bus makes a row: one cut short by a stop or a hand-over
    // would repeat weights the pass did not read again.
    if (polled) {
        std::vector<Pass_cell> cells = board_.take_pass_cells();
        if (weights_watched_) batch.pass_cells = std::move(cells);
        batch.after_gap = std::exchange(after_gap_, false);
        batch.pass_end_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    }
    if (!batch.empty() && publish_) publish_(std::move(batch));
}

} // namespace rz
