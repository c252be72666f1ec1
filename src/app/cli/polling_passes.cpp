/*
 * Drives the monitor's polling cycle from the command line, one pass per step of a Stepping_loop
 * job. It runs a fixed number of passes, or with 0 passes runs until stopped. Reading_board serves
 * as the cycle's board and hands each weight text to a hook as a reading. Polling_passes calls the
 * first hook before the first pass and the after_pass hook with each pass's cells, and either hook
 * returning false ends the job.
 */
#include "app/cli/polling_passes.h"

#include <chrono>
#include <thread>

#include "settings/settings_format.h"

namespace rz {

namespace {

Prog_settings Polling_settings(const Bus_line& line) {
    Prog_settings settings = line.settings;
    // The cycle times out on the monitor's scan timeout, not on the timeout held in the copied
    // settings.
    settings.Monitor_timeout = line.scan_timeout_ms;
    return settings;
}

} // namespace

void Reading_board::set_weight_text(int address, const std::string& text) {
    Monitor_board::set_weight_text(address, text);
    if (!hook_) return;
    // An error mark carries no status; any other text carries the status byte the state holds now.
    const std::optional<int> status =
        text == Cli_error_mark ? std::nullopt : std::optional<int>(state_.Status_byte);
    hook_({address, text, status, state_.Dec_count.at(static_cast<std::size_t>(address))});
}

Polling_passes::Polling_passes(Port_link& link, const Bus_line& line,
                               const std::vector<int>& addresses, int passes, Hooks hooks)
    : forever_(passes == 0), passes_left_(passes), hooks_(std::move(hooks)),
      cycle_(state_, link, board_, Polling_settings(line), Cli_error_mark) {
    Enabled_addresses enabled{};
    // Addresses start at 1: address 1 sets slot 0.
    for (int address : addresses)
        enabled[static_cast<std::size_t>(address - 1)] = true;
    cycle_.Load_enabled(enabled);
    cycle_.set_pause([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
}

Stepping_loop::Job Polling_passes::job() {
    return {[this] { return step(); }, [this] { stop(); }, [this] { return exchanges_; }, {}};
}

bool Polling_passes::step() {
    if ((!forever_ && passes_left_ == 0) || stopped_) return false;
    if (first_) {
        if (hooks_.first && !hooks_.first()) return false;
        // Empty_line runs once, after the first hook has agreed and before the first pass.
        cycle_.Empty_line();
    }
    first_ = false;
    const Pass_result pass = cycle_.run_pass();
    exchanges_ += pass.exchanges;
    // A pass cut short by a stop is not counted, and its cells never reach after_pass.
    if (pass.stopped) return false;
    ++passes_done_;
    if (!forever_) --passes_left_;
    return hooks_.after_pass(board_.take_pass_cells());
}

void Polling_passes::stop() {
    stopped_ = true;
    cycle_.request_stop();
}

} // namespace rz
