// The monitor lends its line for a moment: the register console's exchanges go through the
// same exchange thread, port and line tap as the polling, between two of its passes.
#include "link/exchange_thread.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_loop.h"

namespace rz {

bool Monitor_controller::run_on_line(std::function<int(Link&)> task) {
    if (leaving_ || scan_ || !loop_ || !thread_ || line_problem_ != Port_problem::None)
        return false;
    if (const Bus_jobs_flow* jobs = bus_jobs_; jobs && jobs->running()) return false;
    loop_->run_task([this, task = std::move(task)] { return task(link_); });
    thread_->wake();
    return true;
}

} // namespace rz
