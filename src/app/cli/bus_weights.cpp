// The weights command: the monitor's own polling cycle over the addresses asked for, one CSV
// row a pass, as the recording writes its file. An address that never gave a reading (its
// cell empty or showing the error mark in every pass) fails the command: a script must not
// take a column of blanks for a bus that works.
#include <QDateTime>
#include <chrono>
#include <set>
#include <thread>

#include "app/cli/bus_commands.h"
#include "app/cli/bus_output.h"
#include "bus/stepping_loop.h"
#include "bus/weight_recording.h"
#include "monitor/monitor_board.h"
#include "monitor/polling_cycle.h"
#include "settings/settings_format.h"

namespace rz {

namespace {

// What the cycle writes into a cell after ten failed polls in a row.
constexpr const char* Error_mark = "ERROR";

// The polling cycle as a job of so many passes: the division of each address is read first,
// as the monitor does when it opens.
class Weight_passes {
public:
    Weight_passes(Port_link& link, const Bus_line& line, std::vector<int> addresses, int passes)
        : addresses_(std::move(addresses)), passes_left_(passes),
          cycle_(state_, link, board_, Polling_settings(line), Error_mark) {
        Enabled_addresses enabled{};
        for (int address : addresses_)
            enabled[static_cast<std::size_t>(address - 1)] = true;
        cycle_.Load_enabled(enabled);
        cycle_.set_pause(
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    }

    bool step() {
        if (passes_left_ == 0 || stopped_) return false;
        // Rows nobody can read are not worth the line's time: a failed write ends the job.
        if (first_) {
            if (!Print_text(Csv_header(addresses_))) return false;
            cycle_.Empty_line();
        }
        first_ = false;
        const Pass_result pass = cycle_.run_pass();
        exchanges_ += pass.exchanges;
        if (pass.stopped) return false;
        --passes_left_;
        ++passes_done_;
        const std::vector<Pass_cell> cells = board_.take_pass_cells();
        for (const Pass_cell& cell : cells)
            if (!cell.text.empty() && cell.text != Error_mark) answered_.insert(cell.address);
        return Print_text(Csv_row(QDateTime::currentDateTime(), addresses_, cells));
    }
    void stop() {
        stopped_ = true;
        cycle_.request_stop();
    }
    int exchanges() const { return exchanges_; }
    int passes_done() const { return passes_done_; }
    // Of the addresses polled, those whose cell held no reading in any pass done.
    std::vector<int> silent() const {
        std::vector<int> silent;
        for (int address : addresses_)
            if (!answered_.contains(address)) silent.push_back(address);
        return silent;
    }

private:
    static Prog_settings Polling_settings(const Bus_line& line) {
        Prog_settings settings = line.settings;
        settings.Monitor_timeout = line.scan_timeout_ms;
        return settings;
    }

    std::vector<int> addresses_;
    int passes_left_;
    Shared_state state_;
    Monitor_board board_;
    Polling_cycle cycle_;
    bool first_ = true;
    std::atomic<bool> stopped_ = false;
    int exchanges_ = 0;
    int passes_done_ = 0;
    std::set<int> answered_;
};

} // namespace

int Run_weights(const Bus_arguments& arguments, const Bus_line& line) {
    const std::vector<int> addresses =
        arguments.addresses.empty() ? line.ticked_addresses() : arguments.addresses;
    if (addresses.empty())
        return Refuse_usage("no address is ticked in Strum.ini: give --addresses LIST");
    Named_link link;
    Weight_passes passes(link, line, addresses, arguments.passes);
    Stepping_loop loop({[&passes] { return passes.step(); },
                        [&passes] { passes.stop(); },
                        [&passes] { return passes.exchanges(); },
                        {}});
    QString reason;
    if (!Run_on_line(line, link, loop, &reason)) {
        Print_message("cannot open " + line.device + ": " + reason);
        return Exit_usage;
    }
    // A run stopped before its first pass ended has nothing to judge by.
    if (passes.passes_done() == 0) return Exit_done;
    const std::vector<int> silent = passes.silent();
    const int done = passes.passes_done();
    const QString over =
        done == 1 ? QString("the pass") : QString("any of the %1 passes").arg(done);
    for (int address : silent)
        Print_message(
            QString("address %1 never answered: no reading in %2").arg(address).arg(over));
    return silent.empty() ? Exit_done : Exit_failed;
}

} // namespace rz
