#include "monitor_loop.h"

#include <chrono>

namespace rz {

Monitor_loop::Monitor_loop(Polling_cycle& cycle, Monitor_board& board, Publish publish)
    : cycle_(cycle), board_(board), publish_(std::move(publish)) {}

// The instruments may have been changed while the line was away: their division codes are
// read again, after whatever half reply the line still carries has died out.
void Monitor_loop::line_opened() {
    cycle_.Forget_divisions();
    cycle_.Empty_line();
}

Pass_outcome Monitor_loop::run_pass() {
    if (!scan_) {
        std::lock_guard lock(scan_mutex_);
        scan_ = std::move(scan_requested_);
        // A reply still on its way to the last poll would be taken for the first address's.
        if (scan_) cycle_.Empty_line();
    }
    if (scan_) return scan_pass();
    const Pass_result result = cycle_.run_pass();
    ++passes_;
    publish(std::nullopt, !result.stopped && !result.setup_entered);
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

void Monitor_loop::start_scan(std::shared_ptr<Bus_scan> scan) {
    std::lock_guard lock(scan_mutex_);
    scan_requested_ = std::move(scan);
}

bool Monitor_loop::has_work() const {
    std::lock_guard lock(scan_mutex_);
    return board_.any_ticked() || cycle_.setup_requested() || scan_ || scan_requested_;
}

void Monitor_loop::publish(std::optional<Scan_progress> scan, bool polled) {
    Monitor_batch batch = board_.take_changes();
    batch.scan = std::move(scan);
    if (statistics_watched_) batch.statistics = cycle_.statistics();
    // Only a pass that went round the bus makes a row: one cut short by a stop or a hand-over
    // would repeat weights the pass did not read again.
    if (polled) {
        std::vector<Pass_cell> cells = board_.take_pass_cells();
        if (weights_watched_) batch.pass_cells = std::move(cells);
        batch.pass_end_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    }
    if (!batch.empty() && publish_) publish_(std::move(batch));
}

} // namespace rz
