#pragma once
// The program's polling parts as the monitor window puts them together, without the window:
// the polling cycle over the addresses 1 to N on the exchange thread, its batches counted on
// the main thread as the window would receive them. The line is named as the user names it (a
// device path, or a device server's address).

#include <QString>
#include <memory>

#include "core/shared_state.h"
#include "link/exchange_thread.h"
#include "link/named_link.h"
#include "monitor/monitor_board.h"
#include "monitor/monitor_loop.h"
#include "monitor/polling_cycle.h"
#include "pass_waiter.h"

namespace rz::bench {

class Monitor_on_thread {
public:
    // Polls the addresses 1 to `instruments` (none: the thread only keeps the line open).
    Monitor_on_thread(const QString& device, int instruments);
    ~Monitor_on_thread();

    // Serves the main thread's events until `passes` more passes were made; the count so far.
    int run_passes(int passes) { return waiter_.run_passes(passes); }
    // Failed polls over all addresses since the start.
    int failures() const;

private:
    Shared_state state_;
    Named_link link_;
    Monitor_board board_;
    Polling_cycle cycle_{state_, link_, board_, Prog_settings{}, " ERROR"};
    Pass_waiter waiter_;
    Monitor_loop loop_{cycle_, board_, [this](Monitor_batch batch) {
                           waiter_.batch_posted(loop_.passes(), std::move(batch));
                       }};
    std::unique_ptr<Exchange_thread> thread_;
};

} // namespace rz::bench
