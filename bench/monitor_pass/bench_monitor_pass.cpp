// The monitor's polling pass over the real serial link against raduzeze-sim pacing at 19200
// baud: wall time of a pass next to what its characters and response delays need on the line,
// and the CPU the program spends on it.
//
//   bench_monitor_pass [--passes N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <array>
#include <cstdio>
#include <sys/resource.h>

#include "link/serial_link.h"
#include "monitor/polling_cycle.h"
#include "sim_process.h"

namespace {

struct Ticks : rz::Monitor_view {
    std::array<bool, 33> ticked{};
    bool is_ticked(int a) const override { return ticked.at(a); }
    void set_ticked(int a, bool t) override { ticked.at(a) = t; }
    void set_weight_text(int, const std::string&) override {}
    std::string weight_text(int) const override { return {}; }
};

double Cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Characters of one steady pass per instrument: status request and reply, weight request and
// reply (":AA07LL" CR LF, ":AA07SSLL" CR LF, ":AA0400000001LL" CR LF, ":AA0402WWWWLL" CR LF).
constexpr int Chars_per_instrument = 9 + 11 + 17 + 15;

void Run(int instruments, int passes, int delay_ms) {
    const QString addresses = instruments == 1 ? "1" : QString("1-%1").arg(instruments);
    rz::test::Sim_process sim({"--addr", addresses, "--pace", "19200", "--delay",
                               QString::number(delay_ms), "--wobble", addresses});
    rz::Serial_link link;
    if (!sim.started() || link.open(sim.link()) != rz::Serial_link::Open_result::Opened) {
        std::printf("%2d instruments: simulator or port failed\n", instruments);
        return;
    }
    rz::Shared_state state;
    state.settings.Monitor_timeout = 300;
    Ticks view;
    rz::Polling_cycle cycle(state, link, view, " ERROR");
    std::array<bool, rz::Bus_size> enabled{};
    for (int a = 1; a <= instruments; ++a)
        enabled[a - 1] = true;
    cycle.Load_enabled(enabled);
    cycle.run_pass(); // reads the division codes

    const double cpu_start = Cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    int failed = 0;
    for (int i = 0; i < passes; ++i) {
        const rz::Pass_result result = cycle.run_pass();
        failed += 2 * instruments - result.exchanges;
    }
    for (int a = 1; a <= instruments; ++a)
        failed += state.Fail_count[a];
    const double wall_s = wall.nsecsElapsed() / 1e9 / passes;
    const double cpu_s = (Cpu_seconds() - cpu_start) / passes;
    const double line_s = instruments * (Chars_per_instrument * 10.0 / 19200 + 2 * delay_ms / 1e3);
    std::printf("%2d instruments: pass %8.2f ms, line limit %8.2f ms, ratio %.3f, "
                "CPU %.3f ms a pass (%.2f %% of wall), failures %d\n",
                instruments, wall_s * 1e3, line_s * 1e3, wall_s / line_s, cpu_s * 1e3,
                100 * cpu_s / wall_s, failed);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int passes = 20;
    int delay_ms = 5;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--passes")
            passes = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--delay")
            delay_ms = std::max(0, args[i + 1].toInt());
    }
    std::printf("monitor pass at 19200 baud, response delay %d ms, %d passes each\n", delay_ms,
                passes);
    for (int instruments : {1, 8, 32})
        Run(instruments, passes, delay_ms);
}
