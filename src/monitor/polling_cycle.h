#pragma once
// The monitor's polling cycle: every ticked address in turn gets its division code (once),
// its status byte and its weight; after ten failed polls in a row an address shows the
// error mark. One pass is one call of run_pass(), so tests can step the cycle; the monitor
// runs passes one after the other on the exchange thread while its window is up. The window's
// thread only asks for the setup window or for a stop; both are taken at the next step.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "bus/line_statistics.h"
#include "core/shared_state.h"
#include "link/link.h"
#include "monitor/monitor_view.h"
#include "settings/prog_settings.h"

namespace rz {

struct Pass_result {
    int exchanges = 0;          // requests that went out on the line
    bool setup_entered = false; // the pass ended by handing over to the setup window
    bool stopped = false;       // the pass was cut short by request_stop()
};

class Polling_cycle {
public:
    // Waits the pause between instruments (milliseconds).
    using Pause = std::function<void(int)>;
    // Called by Enter_setup with the address the user asked for.
    using Setup_handover = std::function<void(int)>;

    Polling_cycle(Shared_state& state, Link& link, Monitor_view& view, Prog_settings settings,
                  std::string error_mark);

    void set_pause(Pause pause) { pause_ = std::move(pause); }
    void set_setup_handover(Setup_handover handover) { handover_ = std::move(handover); }

    // Ticks the addresses enabled in Strum.ini and starts every address as not read.
    void Load_enabled(const std::array<bool, Bus_size>& enabled);
    // Lets a reply still on the line die out (after loading, and when the line comes back).
    void Empty_line();
    // Every address is read as new: its division code is asked again before its weight.
    void Forget_divisions();

    // The counts of every exchange the cycle makes, per address. Loaded before the thread
    // starts (a new monitor goes on from the last one's), read on the loop's thread.
    void Load_statistics(const Line_statistics& statistics) { statistics_ = statistics; }
    const Line_statistics& statistics() const { return statistics_; }
    // The counts start again from zero at the next step. Any thread.
    void request_statistics_reset() { reset_statistics_ = true; }

    Pass_result run_pass();

    // Double-click on a picture: the cycle hands over to the setup window at its next step.
    // Any thread.
    void request_setup(int address);
    bool setup_requested() const { return flag_cambio_maschera; }
    // The window is going away: the pass in progress ends at its next step. Any thread.
    void request_stop() { stop_requested_ = true; }

    // Steps of a pass, for one address.
    void Read_division(int address);
    void Read_weight(int address);
    bool Enter_setup();
    void Show_errors();

private:
    std::optional<std::string> exchange(int address, const char* function, const char* data);
    void count_failure(int address);

    Shared_state& state_;
    Link& link_;
    Monitor_view& view_;
    const Prog_settings settings_;
    std::string error_mark_;
    Pause pause_;
    Setup_handover handover_;
    std::atomic<bool> flag_cambio_maschera = false;
    std::atomic<int> requested_addr_ = 1;
    std::atomic<bool> stop_requested_ = false;
    int exchanges_ = 0;
    Line_statistics statistics_;
    std::atomic<bool> reset_statistics_ = false;
};

} // namespace rz
