#pragma once
// The monitor's polling cycle as the exchange thread runs it: the line emptied whenever it
// opens, then passes; after each pass that changed cells, one batch goes to the window.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "bus/bus_job.h"
#include "bus/bus_scan.h"
#include "link/line_loop.h"
#include "monitor/monitor_board.h"
#include "monitor/polling_cycle.h"

namespace rz {

class Monitor_loop : public Line_loop {
public:
    using Publish = std::function<void(Monitor_batch)>;

    Monitor_loop(Polling_cycle& cycle, Monitor_board& board, Publish publish);

    void start() override {}
    void line_opened() override;
    Pass_outcome run_pass() override;
    bool has_work() const override;
    int passes() const { return passes_; }
    // The passes that went round the ticked instruments (not a scan's or a job's).
    int polling_passes() const { return polling_passes_; }
    // The window is going: the polling, or the instrument a job has in hand, stops at its
    // next step. Any thread.
    void request_stop() override;

    // Any thread. The polling stops after the exchange in hand, the scan runs one address a
    // pass with its progress in the batches, and the polling goes on once it has finished.
    void start_scan(std::shared_ptr<Bus_scan> scan);
    // Any thread. The same for a job over the bus, one instrument a pass; once it has
    // finished, the instruments' divisions are read again, since a restore may change them.
    void start_job(std::shared_ptr<Bus_job> job);
    // Any thread. A short piece of work on the line (the register console's exchange), run
    // on the exchange thread in place of one polling pass, in the order given; it returns the
    // requests it sent.
    void run_task(std::function<int()> task);
    // Any thread. The batch after each pass carries the counts while watched.
    void watch_statistics(bool on) { statistics_watched_ = on; }
    // Any thread. The batch after each polling pass carries every ticked cell while on.
    void watch_weights(bool on) { weights_watched_ = on; }

private:
    void publish(std::optional<Scan_progress> scan = std::nullopt, bool polled = false,
                 std::optional<Job_progress> job = std::nullopt);
    Pass_outcome scan_pass();
    Pass_outcome job_pass();
    std::optional<std::function<int()>> take_task();

    Polling_cycle& cycle_;
    Monitor_board& board_;
    Publish publish_;
    std::atomic<int> passes_ = 0;
    std::atomic<int> polling_passes_ = 0;
    // No polling pass since the loop began, a scan or a job took the line, or it came back.
    bool after_gap_ = true;
    std::atomic<bool> statistics_watched_ = false;
    std::atomic<bool> weights_watched_ = false;
    mutable std::mutex scan_mutex_;
    std::shared_ptr<Bus_scan> scan_requested_;
    // The loop's own, once taken.
    std::shared_ptr<Bus_scan> scan_;
    std::shared_ptr<Bus_job> job_requested_;
    // Taken and given up under the mutex, so that a stop from the window's thread finds it.
    std::shared_ptr<Bus_job> job_;
    std::deque<std::function<int()>> tasks_;
};

} // namespace rz
