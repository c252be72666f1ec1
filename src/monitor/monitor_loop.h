#pragma once
// The monitor's polling cycle as the exchange thread runs it: the line emptied whenever it
// opens, then passes; after each pass that changed cells, one batch goes to the window.

#include <atomic>
#include <functional>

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
    void request_stop() override { cycle_.request_stop(); }

private:
    void publish();

    Polling_cycle& cycle_;
    Monitor_board& board_;
    Publish publish_;
    std::atomic<int> passes_ = 0;
};

} // namespace rz
