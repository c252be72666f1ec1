#pragma once
// The monitor's cells as the exchange thread sees them. The polling cycle reads the ticks and
// writes weight texts here; the user's clicks come in from the window's thread; after each
// pass the changes go to the window in one batch, so the window is told once a pass and only
// of what changed.

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bus/bus_scan.h"
#include "bus/line_statistics.h"
#include "bus/weight_recording.h"
#include "core/shared_state.h"
#include "monitor/monitor_view.h"

namespace rz {

// How far a scan for instruments has come.
struct Scan_progress {
    int address_in_hand = 0;
    bool finished = false;
    bool cancelled = false;
    bool line_failed = false;
    std::vector<Found_instrument> found;
};

// How far a job over the bus (a backup, a compare, a restore) has come: the instruments done
// of those it has. Once finished, the job is the window's to read.
struct Job_progress {
    int done = 0;
    int total = 0;
    bool finished = false;
};

struct Monitor_batch {
    std::vector<std::pair<int, bool>> ticks;
    std::vector<std::pair<int, std::string>> texts;
    // Cells that became read (an answer or the error mark) or not read again (the polling
    // started over): a cell not read shows its text as not live.
    std::vector<std::pair<int, bool>> read;
    // The counts after the pass, while someone watches them.
    std::optional<Line_statistics> statistics;
    std::optional<Scan_progress> scan;
    std::optional<Job_progress> job;
    // Every ticked cell as the pass left it, and when the pass ended, while the weights are
    // recorded or drawn.
    std::optional<std::vector<Pass_cell>> pass_cells;
    std::int64_t pass_end_ms = 0; // since the epoch
    // The first pass since the polling (re)started: the time before it had no passes (the
    // setup window, a scan, a job, the line away), so a line drawn over it breaks there.
    bool after_gap = false;
    bool empty() const {
        return ticks.empty() && texts.empty() && read.empty() && !statistics && !scan && !job &&
               !pass_cells;
    }
};

class Monitor_board : public Monitor_view {
public:
    bool is_ticked(int address) const override;
    // From the loop: the window shows it with the next batch.
    void set_ticked(int address, bool ticked) override;
    void set_weight_text(int address, const std::string& text) override;
    std::string weight_text(int address) const override;

    // From the window: the user's click, which the window already shows. A cell ticked anew
    // is not read until the polling reaches it.
    void user_ticked(int address, bool ticked);
    // The polling starts over (after a scan or a job, or with the line back): no cell has been
    // read since. Every cell starts so.
    void mark_all_not_read();
    bool is_read(int address) const;
    bool any_ticked() const;
    // The ticked cells, in address order, with the text the pass just ended wrote into them:
    // empty for a cell the pass did not read (its instrument did not answer), so a weight
    // is never taken twice. Starts the next pass's count.
    std::vector<Pass_cell> take_pass_cells();

    // What changed since the last call.
    Monitor_batch take_changes();

private:
    mutable std::mutex mutex_;
    std::array<bool, Bus_size + 1> ticked_{};
    std::array<std::string, Bus_size + 1> texts_{};
    std::array<bool, Bus_size + 1> tick_changed_{};
    std::array<bool, Bus_size + 1> text_changed_{};
    std::array<bool, Bus_size + 1> written_this_pass_{};
    std::array<bool, Bus_size + 1> read_{};
    std::array<bool, Bus_size + 1> read_changed_{};
};

} // namespace rz
