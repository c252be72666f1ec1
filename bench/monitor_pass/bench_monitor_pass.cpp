// The monitor's polling passes as the program runs them: the polling cycle on the exchange
// thread over the real serial link, one batch of cell texts a pass posted to the main thread's
// event loop, against raduzeze-sim pacing at 19200 baud. Beside it, in the same run and in
// turns, the plain master asks the same simulated bus the same frames. For each bus size: pass
// time over the line limit, CPU share, context switches per exchange (sleeps + preemptions);
// then the wake-ups of the exchange thread with nothing ticked.
//
//   bench_monitor_pass [--seconds S] [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "monitor_on_thread.h"
#include "plain_master.h"
#include "protocol/codec.h"
#include "sim_process.h"
#include "spread.h"
#include "thread_switches.h"

namespace {

using rz::bench::Median;
using rz::bench::Monitor_on_thread;
using rz::bench::Spread;

struct Settings {
    double seconds = 3; // of line time per measurement
    int rounds = 3;
    int delay_ms = 0;
};

struct Figures {
    double pass_s = 0;
    double line_s = 0;
    double cpu_share = 0;
    double sleeps_per_exchange = 0;      // voluntary context switches
    double preemptions_per_exchange = 0; // involuntary ones
    int failures = 0;
    double ratio() const { return pass_s / line_s; }
};

// Characters of one steady pass per instrument: status request and reply, weight request and
// reply (":AA07LL" CR LF, ":AA07SSLL" CR LF, ":AA0400000001LL" CR LF, ":AA0402WWWWLL" CR LF).
constexpr int Chars_per_instrument = 9 + 11 + 17 + 15;

double Line_limit_s(int instruments, int delay_ms) {
    return instruments * (Chars_per_instrument * 10.0 / 19200 + 2 * delay_ms / 1e3);
}

QStringList Sim_options(int instruments, int delay_ms) {
    const QString addresses = instruments == 1 ? "1" : QString("1-%1").arg(instruments);
    // Wobbling weights change every cell every pass: a batch to the window each pass.
    return {"--addr",   addresses, "--pace", "19200", "--delay", QString::number(delay_ms),
            "--wobble", addresses};
}

void Count_switches(Figures& figures, const rz::bench::Context_switches& before, int exchanges) {
    const rz::bench::Context_switches now = rz::bench::Process_context_switches();
    figures.sleeps_per_exchange = double(now.voluntary - before.voluntary) / exchanges;
    figures.preemptions_per_exchange = double(now.involuntary - before.involuntary) / exchanges;
}

Figures Run_program(int instruments, int passes, int delay_ms) {
    rz::test::Sim_process sim(Sim_options(instruments, delay_ms));
    if (!sim.started()) return {};
    Monitor_on_thread monitor(sim.link(), instruments);
    const int first = monitor.run_passes(2); // division codes, then the first steady pass

    const double cpu = rz::bench::Process_cpu_seconds();
    const rz::bench::Context_switches switches = rz::bench::Process_context_switches();
    QElapsedTimer clock;
    clock.start();
    const int made = monitor.run_passes(passes) - first;
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    Figures figures;
    figures.pass_s = wall_s / made;
    figures.line_s = Line_limit_s(instruments, delay_ms);
    figures.cpu_share = (rz::bench::Process_cpu_seconds() - cpu) / wall_s;
    Count_switches(figures, switches, 2 * instruments * made);
    figures.failures = monitor.failures();
    return figures;
}

Figures Run_plain(int instruments, int passes, int delay_ms) {
    rz::test::Sim_process sim(Sim_options(instruments, delay_ms));
    if (!sim.started()) return {};
    rz::bench::Plain_master master(sim.link());
    if (!master.is_open()) return {};
    std::vector<std::string> pass;
    for (int a = 1; a <= instruments; ++a) {
        pass.push_back(rz::Build_request(a, "07", ""));
        pass.push_back(rz::Build_request(a, "04", "00000001"));
    }
    Figures figures;
    const auto run = [&] {
        for (const std::string& request : pass)
            figures.failures += master.exchange(request).empty() ? 1 : 0;
    };
    run();
    const double cpu = rz::bench::Process_cpu_seconds();
    const rz::bench::Context_switches switches = rz::bench::Process_context_switches();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < passes; ++i)
        run();
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    figures.pass_s = wall_s / passes;
    figures.line_s = Line_limit_s(instruments, delay_ms);
    figures.cpu_share = (rz::bench::Process_cpu_seconds() - cpu) / wall_s;
    Count_switches(figures, switches, int(pass.size()) * passes);
    return figures;
}

// Context switches of the exchange thread over `seconds` with nothing ticked.
double Idle_wakeups_per_second(double seconds) {
    rz::test::Sim_process sim(Sim_options(1, 0));
    if (!sim.started()) return -1;
    Monitor_on_thread monitor(sim.link(), 0);
    // Past the opening, which lets whatever is on the line die out for one time-out.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = rz::bench::Exchange_thread_switches();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long after = rz::bench::Exchange_thread_switches();
    return before < 0 || after < 0 ? -1 : double(after - before) / seconds;
}

Settings Parse(const QStringList& args) {
    Settings settings;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds")
            settings.seconds = std::max(0.5, args[i + 1].toDouble());
        else if (args[i] == "--rounds")
            settings.rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--delay")
            settings.delay_ms = std::max(0, args[i + 1].toInt());
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const Settings settings = Parse(application.arguments());
    std::printf("monitor passes at 19200 baud, response delay %d ms, %d rounds of program and "
                "plain master in turn, about %.1f s each; median (min-max)\n\n",
                settings.delay_ms, settings.rounds, settings.seconds);
    std::printf("%-11s | %-22s | %-22s | %-22s | %-19s | %-19s | %-13s | %-13s | %s\n",
                "instruments", "program pass/line", "plain pass/line", "program/plain",
                "program CPU %", "plain CPU %", "program cs", "plain cs", "failures");
    bool met = true;
    for (int instruments : {1, 8, 32}) {
        const int passes =
            std::max(3, int(settings.seconds / Line_limit_s(instruments, settings.delay_ms)));
        std::vector<double> program_ratio, plain_ratio, versus, program_cpu, plain_cpu;
        std::vector<double> program_sleeps, program_preempted, plain_sleeps, plain_preempted;
        int failures = 0;
        for (int round = 0; round < settings.rounds; ++round) {
            const Figures program = Run_program(instruments, passes, settings.delay_ms);
            const Figures plain = Run_plain(instruments, passes, settings.delay_ms);
            program_ratio.push_back(program.ratio());
            plain_ratio.push_back(plain.ratio());
            versus.push_back(program.pass_s / plain.pass_s);
            program_cpu.push_back(program.cpu_share);
            plain_cpu.push_back(plain.cpu_share);
            program_sleeps.push_back(program.sleeps_per_exchange);
            program_preempted.push_back(program.preemptions_per_exchange);
            plain_sleeps.push_back(plain.sleeps_per_exchange);
            plain_preempted.push_back(plain.preemptions_per_exchange);
            failures += program.failures + plain.failures;
        }
        const auto switches = [](const std::vector<double>& sleeps,
                                 const std::vector<double>& preempted) {
            return QString::asprintf("%.2f + %.2f", Median(sleeps), Median(preempted));
        };
        std::printf("%-11d | %-22s | %-22s | %-22s | %-19s | %-19s | %-13s | %-13s | %d\n",
                    instruments, qPrintable(Spread(program_ratio, "%.4f")),
                    qPrintable(Spread(plain_ratio, "%.4f")), qPrintable(Spread(versus, "%.4f")),
                    qPrintable(Spread(program_cpu, "%.2f", 100)),
                    qPrintable(Spread(plain_cpu, "%.2f", 100)),
                    qPrintable(switches(program_sleeps, program_preempted)),
                    qPrintable(switches(plain_sleeps, plain_preempted)), failures);
        met = met && failures == 0;
        if (instruments == 8) met = met && Median(program_cpu) < 0.01 && Median(versus) <= 1.005;
    }
    const double idle = Idle_wakeups_per_second(3);
    std::printf("\nexchange thread with nothing ticked: %.2f wake-ups a second\n", idle);
    met = met && idle == 0;
    std::printf("targets (8 instruments: CPU under 1 %%, pass within 0.5 %% of the plain "
                "master's; no wake-ups when idle): %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
