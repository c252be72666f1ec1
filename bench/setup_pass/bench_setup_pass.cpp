// The setup window's steady loop pass as the program runs it: the setup loop on the exchange
// thread over the real serial link, one batch of changes a pass posted to the main thread's
// event loop, against raduzeze-sim pacing at 19200 baud with a moving weight. Pass time over
// the line limit and the program's CPU share, in rounds; then the wake-ups of the exchange
// thread with offline editing on and nothing asked, counted as the monitor's bench counts them
// with nothing ticked.
//
//   bench_setup_pass [--seconds S] [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/param_set.h"
#include "link/exchange_thread.h"
#include "link/serial_link.h"
#include "pass_waiter.h"
#include "plain_master.h"
#include "setup/setup_board.h"
#include "setup/setup_line_loop.h"
#include "setup/setup_loop.h"
#include "sim_process.h"
#include "thread_switches.h"

namespace {

constexpr int Address = 1;

// Characters of a steady pass: status (9 + 11), live values (17 + 31), inputs (17 + 13) and
// outputs (17 + 13), requests and replies.
constexpr int Chars_per_pass = 9 + 11 + 17 + 31 + 17 + 13 + 17 + 13;
constexpr int Exchanges_per_pass = 4;

struct Figures {
    double ratio = 0;
    double cpu_share = 0;
    int failures = 0;
};

// The program's parts as the setup window puts them together, without the window.
struct Setup_on_thread {
    rz::Shared_state state;
    rz::Serial_link link;
    rz::Setup_board board{rz::Initial_param_set(Address)};
    rz::Setup_loop loop{state, link, board, rz::Prog_settings{}};
    rz::bench::Pass_waiter waiter;
    rz::Setup_line_loop line_loop{loop, board, [this](rz::Setup_batch batch) {
                                      waiter.batch_posted(line_loop.passes(), std::move(batch));
                                  }};
    std::unique_ptr<rz::Exchange_thread> thread;

    explicit Setup_on_thread(const QString& device, bool offline = false) {
        state.Current_addr = Address;
        loop.flags().Offline_edit = offline;
        thread = std::make_unique<rz::Exchange_thread>(link, line_loop, device);
        // As the setup window has it: whatever it posts wakes the thread.
        loop.set_wake([this] { thread->wake(); });
        thread->start();
    }
    ~Setup_on_thread() {
        loop.set_wake({});
        thread.reset();
    }

    int run_passes(int passes) { return waiter.run_passes(passes); }
};

Figures Run(double seconds, int delay_ms) {
    rz::test::Sim_process sim({"--addr", QString::number(Address), "--pace", "19200", "--delay",
                               QString::number(delay_ms), "--wobble", QString::number(Address)});
    if (!sim.started()) return {0, 0, -1};
    const double line_s = Chars_per_pass * 10.0 / 19200 + Exchanges_per_pass * delay_ms / 1e3;
    Setup_on_thread setup(sim.link());
    const int first = setup.run_passes(2); // division, version and set-points first

    const double cpu = rz::bench::Process_cpu_seconds();
    QElapsedTimer clock;
    clock.start();
    const int made = setup.run_passes(std::max(3, int(seconds / line_s))) - first;
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    return {wall_s / made / line_s, (rz::bench::Process_cpu_seconds() - cpu) / wall_s,
            int(setup.state.Fail_count[Address])};
}

// Context switches of the exchange thread over `seconds`, offline with nothing asked.
double Offline_wakeups_per_second(double seconds) {
    rz::test::Sim_process sim({"--addr", QString::number(Address)});
    if (!sim.started()) return -1;
    Setup_on_thread setup(sim.link(), true);
    // Past the start: the port opened and any first pass made.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = rz::bench::Exchange_thread_switches();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long after = rz::bench::Exchange_thread_switches();
    return before < 0 || after < 0 ? -1 : double(after - before) / seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    double seconds = 3;
    int rounds = 3;
    int delay_ms = 0;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds") seconds = std::max(0.5, args[i + 1].toDouble());
        if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == "--delay") delay_ms = std::max(0, args[i + 1].toInt());
    }
    std::printf("setup loop steady pass at 19200 baud, response delay %d ms, %d rounds of about "
                "%.1f s\n\n round  pass/line  CPU %%  failures\n",
                delay_ms, rounds, seconds);
    std::vector<double> ratios, shares;
    bool met = true;
    for (int round = 1; round <= rounds; ++round) {
        const Figures f = Run(seconds, delay_ms);
        std::printf("%6d  %9.4f  %5.2f  %8d\n", round, f.ratio, 100 * f.cpu_share, f.failures);
        ratios.push_back(f.ratio);
        shares.push_back(f.cpu_share);
        met = met && f.failures == 0;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(shares.begin(), shares.end());
    const double ratio = ratios[ratios.size() / 2];
    const double share = shares[shares.size() / 2];
    const double offline = Offline_wakeups_per_second(3);
    met = met && ratio <= 1.02 && share < 0.01 && offline == 0;
    std::printf("\nmedian: pass %.4f x the line limit, CPU %.2f %%\n", ratio, 100 * share);
    std::printf("exchange thread offline with nothing asked: %.2f wake-ups a second\n", offline);
    std::printf("targets (within 2 %% of the line limit, CPU under 1 %%, no wake-ups offline): "
                "%s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
