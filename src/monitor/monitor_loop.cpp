#include "monitor_loop.h"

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
    const Pass_result result = cycle_.run_pass();
    ++passes_;
    publish();
    return {result.exchanges, result.setup_entered};
}

bool Monitor_loop::has_work() const {
    return board_.any_ticked() || cycle_.setup_requested();
}

void Monitor_loop::publish() {
    Monitor_batch batch = board_.take_changes();
    if (!batch.empty() && publish_) publish_(std::move(batch));
}

} // namespace rz
