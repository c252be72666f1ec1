// A connected load of a setup file as the setup loop makes it: every group written into
// raduzeze-sim pacing at 19200 baud over the real serial link, each acknowledgement waited
// for, the division read before the set-points and the trims before the analog block. The
// load's time over the time its characters need on the wire (counted from the simulator's
// frame log), and the program's CPU share, in rounds.
//
//   bench_file_load [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bus/file_window.h"
#include "bus/setup_file_flows.h"
#include "files/setup_file.h"
#include "link/serial_link.h"
#include "plain_master.h"
#include "setup/setup_board.h"
#include "setup/setup_loop.h"
#include "sim_process.h"
#include "wire_time.h"

namespace {

constexpr int Address = 1;

// The window reduced to its fields; every question answered at once.
struct Fields_only : rz::File_window {
    rz::Param_set shown = rz::Initial_param_set(Address);
    int failures = 0;

    rz::Language language() const override { return rz::Language::English; }
    void show_busy(bool) override {}
    std::string choose_open_name() override { return {}; }
    std::string choose_save_name(const std::string&) override { return {}; }
    void tell(const rz::File_message&) override { ++failures; }
    rz::Param_set fields() override { return shown; }
    void put_values(const std::vector<std::pair<int, std::string>>& lines) override {
        for (const auto& [line, value] : lines)
            rz::Put_file_value(shown, line, value);
    }
    rz::Checked_group check_group(rz::Group group) override {
        if (rz::Group_fault(group, shown) != rz::Param_fault::None) return {};
        return {shown, {}};
    }
    void restart() override {}
};

// A configuration unlike the simulator's, for its division code 9 (step 1), at its address.
std::string Plant_file() {
    rz::Param_set set = rz::Initial_param_set(Address);
    set.Set1 = "   150";
    set.Set2 = "   250";
    set.Capac = "  5000";
    set.Sensib = " 2.5000";
    set.Teonet = "  2000";
    set.OpMode = 1;
    set.Filtro = " 7";
    set.Iste1 = "     4";
    set.Baud = 3;
    set.FsAna = "  1800";
    set.CampoAna = 2;
    return rz::Compose_setup_file(set, rz::Language::English);
}

struct Figures {
    double ratio = 0;
    double cpu_share = 0;
    double load_s = 0;
    int frames = 0;
    int failures = 0;
};

Figures Run(int delay_ms) {
    rz::test::Sim_process sim({"--addr", QString::number(Address), "--pace", "19200", "--delay",
                               QString::number(delay_ms)});
    if (!sim.started()) return {0, 0, 0, 0, -1};
    rz::Shared_state state;
    state.Current_addr = Address;
    rz::Serial_link link;
    if (link.open(sim.link()) != rz::Serial_link::Open_result::Opened) return {0, 0, 0, 0, -1};
    rz::Setup_board board{rz::Initial_param_set(Address)};
    rz::Setup_loop loop{state, link, board, rz::Prog_settings{}};
    Fields_only window;
    loop.run_pass(); // the division and the set-points, as after opening the window

    const std::string file = Plant_file();
    const qsizetype before = sim.log_lines().size();
    const double cpu = rz::bench::Process_cpu_seconds();
    QElapsedTimer clock;
    clock.start();
    rz::Load_setup_file(loop, window, "plant.stp", file);
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    const double cpu_s = rz::bench::Process_cpu_seconds() - cpu;
    const QStringList log = sim.log_lines();
    const int frames = int(log.size() - before);
    const double line_s =
        rz::bench::Wire_characters(log, before) * 10.0 / 19200 + frames / 2 * delay_ms / 1e3;
    return {wall_s / line_s, cpu_s / wall_s, wall_s, frames, window.failures};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto [rounds, delay_ms] = rz::bench::Read_line_bench_options(application.arguments());
    std::printf("setup file loaded into the instrument at 19200 baud, response delay %d ms, "
                "%d rounds\n\n round  frames  load s  load/line  CPU %%  failures\n",
                delay_ms, rounds);
    std::vector<double> ratios, shares;
    bool met = true;
    for (int round = 1; round <= rounds; ++round) {
        const Figures f = Run(delay_ms);
        std::printf("%6d  %6d  %6.3f  %9.4f  %5.2f  %8d\n", round, f.frames, f.load_s, f.ratio,
                    100 * f.cpu_share, f.failures);
        ratios.push_back(f.ratio);
        shares.push_back(f.cpu_share);
        met = met && f.failures == 0 && f.frames > 0;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(shares.begin(), shares.end());
    const double ratio = ratios[ratios.size() / 2];
    const double share = shares[shares.size() / 2];
    met = met && ratio <= 1.03;
    std::printf("\nmedian: load %.4f x the time on the wire, CPU %.2f %%\n", ratio, 100 * share);
    std::printf("target (within 3 %% of the time on the wire): %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}
