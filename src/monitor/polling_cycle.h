#pragma once
// The monitor's polling cycle: every ticked address in turn gets its division code (once),
// its status byte and its weight; after ten failed polls in a row an address shows the
// error mark. One pass is one call of run_pass(), so tests can step the cycle; the monitor
// drives passes one after the other while its window is up.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/shared_state.h"
#include "link/link.h"
#include "monitor/monitor_view.h"

namespace rz {

struct Pass_result {
    int exchanges = 0;          // requests that went out on the line
    bool setup_entered = false; // the pass ended by handing over to the setup window
    bool stopped = false;       // the pass was cut short by request_stop()
};

class Polling_cycle {
public:
    // Runs pending user-interface events once.
    using Yield = std::function<void()>;
    // Waits the pause between instruments (milliseconds) while events keep running.
    using Pause = std::function<void(int)>;
    // Called by Enter_setup with the address the user asked for.
    using Setup_handover = std::function<void(int)>;

    Polling_cycle(Shared_state& state, Link& link, Monitor_view& view, std::string error_mark);

    void set_yield(Yield yield) { yield_ = std::move(yield); }
    void set_pause(Pause pause) { pause_ = std::move(pause); }
    void set_setup_handover(Setup_handover handover) { handover_ = std::move(handover); }

    // Ticks the addresses enabled in Strum.ini, starts every address as not read, and lets
    // a reply still on the line die out.
    void Load_enabled(const std::array<bool, Bus_size>& enabled);

    Pass_result run_pass();

    // Double-click on a picture: the cycle hands over to the setup window at its next step.
    void request_setup(int address);
    bool setup_requested() const { return flag_cambio_maschera; }
    // The window is going away: the pass in progress ends at its next step.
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
    std::string error_mark_;
    Yield yield_;
    Pause pause_;
    Setup_handover handover_;
    bool flag_cambio_maschera = false;
    bool stop_requested_ = false;
    int exchanges_ = 0;
};

// The weight label's text for a status byte whose weight cannot be shown; empty when it can.
std::string Status_text(int status_byte);

} // namespace rz
