#pragma once
// The monitor's own polling cycle as raduzeze-bus runs it, one pass a step on the exchange
// thread: over the addresses asked for, the division of each read first as the monitor does
// when it opens. The weights command prints each pass, the publish command hands each reading
// to the broker's feed.

#include <atomic>
#include <functional>
#include <vector>

#include "app/cli/bus_line.h"
#include "bus/instrument_reading.h"
#include "bus/stepping_loop.h"
#include "monitor/monitor_board.h"
#include "monitor/polling_cycle.h"

namespace rz {

// What the cycle writes into a cell after ten failed polls in a row.
inline constexpr const char* Cli_error_mark = "ERROR";

// Each reading as the cycle writes it into its cell, a weight or a state text with the status
// byte it came from, or the error mark without one, and the address's decimals: what the
// weights published to a broker carry beyond the cell's text. The cycle puts an address's
// status byte into the shared state just before it writes that address's text, so the byte in
// hand when a text comes is the one behind it.
class Reading_board : public Monitor_board {
public:
    using Reading_hook = std::function<void(const Instrument_reading&)>;
    explicit Reading_board(const Shared_state& state) : state_(state) {}
    void set_reading_hook(Reading_hook hook) { hook_ = std::move(hook); }
    void set_weight_text(int address, const std::string& text) override;

private:
    const Shared_state& state_;
    Reading_hook hook_;
};

class Polling_passes {
public:
    struct Hooks {
        // Once the line is open, before the first pass; false ends the job.
        std::function<bool()> first;
        // After each pass, with its cells (Monitor_board::take_pass_cells); false ends the job.
        std::function<bool(const std::vector<Pass_cell>&)> after_pass;
    };

    // `passes` 0: until stopped.
    Polling_passes(Port_link& link, const Bus_line& line, const std::vector<int>& addresses,
                   int passes, Hooks hooks);

    // On the exchange thread, each reading as the pass takes it.
    void set_reading_hook(Reading_board::Reading_hook hook) {
        board_.set_reading_hook(std::move(hook));
    }
    // The job for a Stepping_loop.
    Stepping_loop::Job job();
    int passes_done() const { return passes_done_; }

private:
    bool step();
    void stop();

    const bool forever_;
    int passes_left_;
    Hooks hooks_;
    Shared_state state_;
    Reading_board board_{state_};
    Polling_cycle cycle_;
    bool first_ = true;
    std::atomic<bool> stopped_ = false;
    int exchanges_ = 0;
    int passes_done_ = 0;
};

} // namespace rz
