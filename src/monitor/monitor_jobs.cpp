// The monitor's side of the jobs over the bus: they take the line from the polling as a scan
// does, and only while the port is there and nothing else holds it.
#include "link/exchange_thread.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_loop.h"
#include "monitor/monitor_window.h"
#include "widgets/line_messages.h"

namespace rz {

void Monitor_controller::make_bus_jobs() {
    Bus_jobs_flow::Hooks hooks{[this] {
                                   if (line_problem_ == Port_problem::None) return QString();
                                   return Port_problem_text(device_, line_problem_, line_reason_,
                                                            settings_.language());
                               },
                               [this](std::shared_ptr<Bus_job> job) {
                                   loop_->start_job(std::move(job));
                                   thread_->wake();
                               },
                               [this] { return ticked_addresses(); }, journal_};
    bus_jobs_ = new Bus_jobs_flow(window_.get(), link_, settings_.Setup_timeout,
                                  settings_.language(), std::move(hooks));
    // While a scan or the leaving holds the line, the items do nothing.
    const auto guarded = [this](void (Bus_jobs_flow::*item)()) {
        return [this, item] {
            Bus_jobs_flow* jobs = bus_jobs_;
            if (!leaving_ && !scan_ && jobs) (jobs->*item)();
        };
    };
    connect(window_.get(), &Form2::backup_chosen, this, guarded(&Bus_jobs_flow::back_up));
    connect(window_.get(), &Form2::compare_chosen, this, guarded(&Bus_jobs_flow::compare));
    connect(window_.get(), &Form2::restore_chosen, this, guarded(&Bus_jobs_flow::restore));
}

} // namespace rz
