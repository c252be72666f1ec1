// How close the real serial link comes to the line's own limit: runs the monitor's exchanges
// (status, then weight) through rz::Serial_link against raduzeze-sim pacing its replies at
// 19200 baud, and compares the wall time of each exchange with the time the characters need on
// the line plus the response delay. Also reports the CPU the program spends per exchange.
//
//   bench_exchange [--exchanges N] [--delays 0,5,20] [--pace BAUD]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <ctime>
#include <string>

#include "protocol/codec.h"
#include "link/serial_link.h"
#include "plain_master.h"
#include "sim_process.h"

namespace {

struct Settings {
    int exchanges = 1000;
    QList<int> delays{0, 5, 20};
    int baud = 19200;
};

struct Figures {
    int failed = 0;
    double wall_s = 0;
    double line_s = 0; // what the line itself needs for the same characters and delays
    double cpu_s = 0;
    double sim_cpu_s = 0;
};

Settings Parse(const QStringList& args) {
    Settings settings;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--exchanges")
            settings.exchanges = args[i + 1].toInt();
        else if (args[i] == "--pace")
            settings.baud = args[i + 1].toInt();
        else if (args[i] == "--delays") {
            settings.delays.clear();
            for (const QString& d : args[i + 1].split(','))
                settings.delays << d.toInt();
        }
    }
    return settings;
}

// One exchange of the monitor's poll; its reply or empty text.
std::string Poll(rz::Serial_link& link, const std::string& request, const char* prefix) {
    const auto reply = rz::Exchange(link, request, 1000);
    return reply && rz::Reply_ok(*reply, prefix) ? *reply : std::string();
}

Figures Run(const Settings& settings, int delay_ms) {
    Figures figures;
    rz::test::Sim_process sim({"--pace", QString::number(settings.baud), "--delay",
                               QString::number(delay_ms), "--div", "1=3", "--weight", "1=1234"});
    rz::Serial_link link;
    if (!sim.started() || link.open(sim.link()) != rz::Serial_link::Open_result::Opened) {
        figures.failed = settings.exchanges;
        return figures;
    }
    const std::string status = rz::Build_request(1, "07", "");
    const std::string weight = rz::Build_request(1, "04", "00000001");
    for (int i = 0; i < 10; ++i)
        Poll(link, status, "07"); // the first wake-ups cost more

    const double cpu_before = rz::test::Own_cpu_seconds();
    const double sim_cpu_before = sim.cpu_seconds();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < settings.exchanges; ++i) {
        const bool even = i % 2 == 0;
        const std::string& request = even ? status : weight;
        const std::string reply = Poll(link, request, even ? "07" : "0402");
        if (reply.empty()) ++figures.failed;
        const double characters = double(request.size() + reply.size());
        figures.line_s += characters * 10.0 / settings.baud + delay_ms / 1000.0;
    }
    figures.wall_s = double(clock.nsecsElapsed()) / 1e9;
    figures.cpu_s = rz::test::Own_cpu_seconds() - cpu_before;
    figures.sim_cpu_s = sim.cpu_seconds() - sim_cpu_before;
    return figures;
}

// The same exchanges by the plain master, on a simulator of its own.
double Plain_client_ratio(const Settings& settings, int delay_ms) {
    rz::test::Sim_process sim({"--pace", QString::number(settings.baud), "--delay",
                               QString::number(delay_ms), "--div", "1=3", "--weight", "1=1234"});
    if (!sim.started()) return 0;
    rz::bench::Plain_master master(sim.link());
    if (!master.is_open()) return 0;
    const std::string requests[2] = {rz::Build_request(1, "07", ""),
                                     rz::Build_request(1, "04", "00000001")};
    double line_s = 0;
    QElapsedTimer clock;
    for (int i = 0; i < settings.exchanges + 10; ++i) {
        if (i == 10) clock.start(), line_s = 0; // the first wake-ups cost more
        const std::string& request = requests[i % 2];
        const std::string reply = master.exchange(request);
        if (reply.empty()) break;
        line_s += double(request.size() + reply.size()) * 10.0 / settings.baud + delay_ms / 1e3;
    }
    return double(clock.nsecsElapsed()) / 1e9 / line_s;
}

// Mean lateness of an absolute sleep of one character time: every exchange waits for a few
// such wake-ups (the simulator's reader, its last character, the program's wait), so this
// figure of the machine bounds how close any exchange can come to the line.
double Wake_up_latency_us(int baud) {
    const long long step = 10'000'000'000LL / baud;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long due = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    double late = 0;
    constexpr int Rounds = 500;
    for (int i = 0; i < Rounds; ++i) {
        due += step;
        const timespec until{static_cast<time_t>(due / 1'000'000'000LL),
                             static_cast<long>(due % 1'000'000'000LL)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        clock_gettime(CLOCK_MONOTONIC, &now);
        late += double(now.tv_sec * 1'000'000'000LL + now.tv_nsec - due);
    }
    return late / Rounds / 1000;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Settings settings = Parse(app.arguments());
    std::printf("%d exchanges (status and weight in turn) at %d baud\n", settings.exchanges,
                settings.baud);
    std::printf("wake-up latency of this machine: %.0f us a sleep\n\n",
                Wake_up_latency_us(settings.baud));
    std::printf("delay  exch/s  wall ms/exch  line ms/exch  over us  wall/line  CPU ms/exch  "
                "CPU %%wall  sim CPU %%wall  failed  plain client wall/line\n");
    bool met = true;
    for (int delay : settings.delays) {
        const Figures f = Run(settings, delay);
        const double n = settings.exchanges;
        const double ratio = f.wall_s / f.line_s;
        const double cpu_share = f.cpu_s / f.wall_s;
        std::printf("%3d ms  %6.1f  %12.3f  %12.3f  %7.0f  %9.4f  %11.4f  %8.2f%%  %12.2f%%  %6d  "
                    "%9.4f\n",
                    delay, n / f.wall_s, f.wall_s * 1e3 / n, f.line_s * 1e3 / n,
                    (f.wall_s - f.line_s) * 1e6 / n, ratio, f.cpu_s * 1e3 / n, 100 * cpu_share,
                    100 * f.sim_cpu_s / f.wall_s, f.failed, Plain_client_ratio(settings, delay));
        met = met && f.failed == 0 && ratio <= 1.05 && cpu_share < 0.02;
    }
    std::printf("\ntargets (wall within 5 %% of the line, program CPU under 2 %% of wall): %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
