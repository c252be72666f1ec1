// The weights command: the monitor's own polling cycle over the addresses asked for, one CSV
// row a pass, as the recording writes its file. An address that never gave a reading (its
// cell empty or showing the error mark in every pass) fails the command: a script must not
// take a column of blanks for a bus that works.
#include <QDateTime>
#include <set>

#include "app/cli/bus_commands.h"
#include "app/cli/bus_output.h"
#include "app/cli/polling_passes.h"
#include "bus/weight_recording.h"

namespace rz {

int Run_weights(const Bus_arguments& arguments, const Bus_line& line) {
    const std::vector<int> addresses =
        arguments.addresses.empty() ? line.ticked_addresses() : arguments.addresses;
    if (addresses.empty())
        return Refuse_usage("no address is ticked in Strum.ini: give --addresses LIST");
    std::set<int> answered;
    Polling_passes::Hooks hooks;
    // Rows nobody can read are not worth the line's time: a failed write ends the job.
    hooks.first = [&addresses] { return Print_text(Csv_header(addresses)); };
    hooks.after_pass = [&](const std::vector<Pass_cell>& cells) {
        for (const Pass_cell& cell : cells)
            if (!cell.text.empty() && cell.text != Cli_error_mark) answered.insert(cell.address);
        return Print_text(Csv_row(QDateTime::currentDateTime(), addresses, cells));
    };
    Named_link link;
    Polling_passes passes(link, line, addresses, arguments.passes, hooks);
    Stepping_loop loop(passes.job());
    QString reason;
    if (!Run_on_line(line, link, loop, &reason)) {
        Print_message("cannot open " + line.device + ": " + reason);
        return Exit_usage;
    }
    // A run stopped before its first pass ended has nothing to judge by.
    if (passes.passes_done() == 0) return Exit_done;
    std::vector<int> silent;
    for (int address : addresses)
        if (!answered.contains(address)) silent.push_back(address);
    const int done = passes.passes_done();
    const QString over =
        done == 1 ? QString("the pass") : QString("any of the %1 passes").arg(done);
    for (int address : silent)
        Print_message(
            QString("address %1 never answered: no reading in %2").arg(address).arg(over));
    return silent.empty() ? Exit_done : Exit_failed;
}

} // namespace rz
