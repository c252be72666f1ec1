// What publishing to a broker costs the polling: raduzeze-bus publish against raduzeze-bus
// weights (the same polling cycle on the exchange thread, a CSV row a pass to /dev/null) over
// the same raduzeze-sim, 32 instruments pacing at 19200 baud with every weight moving, so every
// address is published every pass. In the same run and in turns, each for --seconds after its
// first passes: the pass time, from the simulator's frame log (the stamps of address 1's weight
// requests), and the process's CPU, from /proc (every thread: the exchange thread, the main
// thread and, publishing, the network and sender threads). A subscriber counts what reached a
// real mosquitto broker.
//
//   bench_publish [--seconds S] [--rounds N] [--instruments N]
//
// Targets: pass time publishing within 0.5 % of the plain polling's, CPU at most 1 % of a core
// more. Exit status 0 when both hold by the medians.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <thread>

#include "../support/child_process.h"
#include "broker_process.h"
#include "protocol/codec.h"
#include "sim_process.h"
#include "spread.h"
#include "subscriber.h"

namespace {

using namespace std::chrono_literals;
using rz::bench::Median;
using rz::bench::Spread;

struct Round {
    double pass_s = 0;
    double cpu_share = 0;
    int passes = 0;
};

double Process_cpu_ns(qint64 pid) {
    const QDir tasks(QString("/proc/%1/task").arg(pid));
    double total = 0;
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(tid + "/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// Seconds since midnight of address 1's weight requests logged after line `from`.
std::vector<double> Weight_requests(const rz::test::Sim_process& sim, qsizetype from) {
    static const QString request =
        QString::fromStdString(rz::Build_request(1, "04", "00000001")).replace("\r\n", "\\r\\n");
    std::vector<double> stamps;
    const QStringList lines = sim.log_lines();
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (!lines[i].contains(" in ") || !lines[i].endsWith(request)) continue;
        // HH:MM:SS.uuuuuu
        const QString& line = lines[i];
        stamps.push_back(line.mid(0, 2).toDouble() * 3600 + line.mid(3, 2).toDouble() * 60 +
                         line.mid(6, 2).toDouble() + line.mid(9, 6).toDouble() / 1e6);
    }
    return stamps;
}

Round Run_round(const rz::test::Sim_process& sim, const QStringList& arguments, int seconds) {
    const qsizetype from = sim.log_lines().size();
    rz::test::Child_process program;
    Round round;
    if (!program.start(RZ_BUS_PROGRAM, arguments, "/dev/null", "/dev/null")) return round;
    // Past its first passes, which read the divisions.
    while (Weight_requests(sim, from).size() < 3 && program.running())
        std::this_thread::sleep_for(50ms);
    const std::size_t first = Weight_requests(sim, from).size();
    const double cpu_before = Process_cpu_ns(program.pid());
    QElapsedTimer wall;
    wall.start();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu_after = Process_cpu_ns(program.pid());
    const double wall_ns = static_cast<double>(wall.nsecsElapsed());
    program.signal(SIGTERM);
    program.wait_for_end(10000);
    const std::vector<double> stamps = Weight_requests(sim, from);
    const std::size_t last = stamps.size() - 1;
    round.passes = static_cast<int>(last - (first - 1));
    if (round.passes > 0) round.pass_s = (stamps[last] - stamps[first - 1]) / round.passes;
    round.cpu_share = (cpu_after - cpu_before) / wall_ns;
    return round;
}

int Option(const QStringList& arguments, const QString& name, int fallback) {
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int seconds = Option(arguments, "--seconds", 10);
    const int rounds = Option(arguments, "--rounds", 3);
    const int instruments = Option(arguments, "--instruments", 32);
    const QString addresses = QString("1-%1").arg(instruments);

    rz::test::Broker_process broker;
    rz::test::Sim_process sim({"--addr", addresses, "--pace", "19200", "--wobble", addresses});
    if (!broker.started() || !sim.started()) {
        std::fprintf(stderr, "bench_publish: the broker or the simulator did not start\n");
        return 2;
    }
    QTemporaryDir settings;
    QFile ports(settings.filePath("ports.ini"));
    if (!ports.open(QIODevice::WriteOnly) ||
        ports.write("COM1 = " + sim.link().toUtf8() + "\r\n") < 0)
        return 2;
    ports.close();
    rz::test::Subscriber consumer(broker.port(), "bench/#");
    consumer.subscribed(10000);

    const QStringList plain{"--settings", settings.path(), "weights", "--addresses",
                            addresses,    "--passes",      "1000000"};
    const QStringList publish{"--settings", settings.path(), "publish", "--broker",
                              broker.url(), "--addresses",   addresses, "--topic",
                              "bench",      "--bus",         "line"};
    std::printf("raduzeze-bus publish against weights, %d instruments moving, 19200 baud, "
                "%d rounds of %d s in turns\n",
                instruments, rounds, seconds);
    std::vector<double> plain_pass, publish_pass, plain_cpu, publish_cpu, pass_ratio, cpu_extra;
    std::size_t published = 0;
    for (int round = 0; round < rounds; ++round) {
        // Turn about which goes first, so neither always meets the machine as the other left it.
        Round without, with;
        if (round % 2 == 0) {
            without = Run_round(sim, plain, seconds);
            with = Run_round(sim, publish, seconds);
        } else {
            with = Run_round(sim, publish, seconds);
            without = Run_round(sim, plain, seconds);
        }
        if (without.passes == 0 || with.passes == 0) {
            std::fprintf(stderr, "bench_publish: no passes measured in round %d\n", round + 1);
            return 2;
        }
        plain_pass.push_back(without.pass_s);
        publish_pass.push_back(with.pass_s);
        plain_cpu.push_back(without.cpu_share);
        publish_cpu.push_back(with.cpu_share);
        pass_ratio.push_back(with.pass_s / without.pass_s);
        cpu_extra.push_back(with.cpu_share - without.cpu_share);
        const std::size_t now = consumer.messages().size();
        std::printf("round %d: pass %.4f s plain, %.4f s publishing (%d, %d passes); CPU %.2f %%, "
                    "%.2f %%; %zu messages reached the broker\n",
                    round + 1, without.pass_s, with.pass_s, without.passes, with.passes,
                    100 * without.cpu_share, 100 * with.cpu_share, now - published);
        published = now;
    }
    const double line_limit = instruments * 52 * 10 / 19200.0;
    std::printf("\n%-34s %s\n", "pass time / line limit, plain",
                qPrintable(Spread(plain_pass, "%.4f", 1 / line_limit)));
    std::printf("%-34s %s\n", "pass time / line limit, publishing",
                qPrintable(Spread(publish_pass, "%.4f", 1 / line_limit)));
    std::printf("%-34s %s\n", "publishing / plain, pass time",
                qPrintable(Spread(pass_ratio, "%.4f")));
    std::printf("%-34s %s\n", "CPU share, plain", qPrintable(Spread(plain_cpu, "%.2f %%", 100)));
    std::printf("%-34s %s\n", "CPU share, publishing",
                qPrintable(Spread(publish_cpu, "%.2f %%", 100)));
    std::printf("%-34s %s\n", "CPU, publishing - plain",
                qPrintable(Spread(cpu_extra, "%.2f %%", 100)));
    const bool held = Median(pass_ratio) <= 1.005 && Median(cpu_extra) <= 0.01;
    std::printf("\ntarget (pass time within 0.5 %%, CPU at most 1 %% of a core more): %s\n",
                held ? "held" : "NOT held");
    return held ? 0 : 1;
}
