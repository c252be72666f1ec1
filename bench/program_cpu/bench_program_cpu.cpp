// The CPU the whole program takes while its monitor window polls, against the plainest master
// on the same line. build/raduzeze runs as it ships (window up on the offscreen platform, the
// settings in a folder of the bench's, COM1 mapped to the simulator by ports.ini, the first N
// addresses ticked in Strum.ini), polling raduzeze-sim pacing at 19200 baud with every weight
// moving; its CPU is that of all its threads, from /proc. In the same run and in turns, the
// plain master (bench/common/plain_master.*) asks a fresh simulator with the same options the
// same frames (status byte, then net weight, for each address in turn) for as long: the raw
// terminal, a blocking write, then blocking reads of one character at a time up to CR LF, on
// the bench's main thread with no event loop, no time-out and no other thread; its CPU is
// that thread's own.
//
//   bench_program_cpu [--seconds S] [--rounds N] [--program PATH]
//
// --program measures another build of the program the same way (an older one, to compare).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "plain_master.h"
#include "protocol/codec.h"
#include "sim_process.h"
#include "spread.h"

namespace {

using rz::bench::Median;
using rz::bench::Spread;

constexpr double Target_ratio = 1.25;

struct Figures {
    double cpu_share = 0;
    double exchanges_per_s = 0;
    double us_per_exchange() const {
        return exchanges_per_s > 0 ? 1e6 * cpu_share / exchanges_per_s : 0;
    }
};

QStringList Sim_options(int instruments) {
    const QString addresses = QString("1-%1").arg(instruments);
    return {"--addr", addresses, "--pace", "19200", "--wobble", addresses};
}

// CPU nanoseconds of every thread of the process so far.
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

double Thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Requests the simulator has seen, and whether the last address was asked its weight yet.
struct Seen {
    int requests = 0;
    bool last_weighed = false;
};

Seen Requests_seen(const rz::test::Sim_process& sim, int last_address) {
    const QString weight =
        QString::fromStdString(rz::Build_request(last_address, "04", "00000001")).trimmed();
    Seen seen;
    for (const QString& line : sim.log_lines()) {
        if (!line.contains(" in ")) continue;
        ++seen.requests;
        seen.last_weighed = seen.last_weighed || line.contains(weight);
    }
    return seen;
}

bool Write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Figures Run_program(const QString& path, int instruments, double seconds) {
    rz::test::Sim_process sim(Sim_options(instruments));
    QTemporaryDir settings;
    if (!sim.started() || !settings.isValid()) return {};
    QByteArray ticks;
    for (int address = 1; address <= 32; ++address)
        ticks += address <= instruments ? " 1\r\n" : " 0\r\n";
    if (!Write_file(settings.filePath("ports.ini"),
                    "COM1 = " + sim.link().toLocal8Bit() + "\r\n") ||
        !Write_file(settings.filePath("Strum.ini"), ticks))
        return {};
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(path, {"--settings", settings.path()});
    if (!program.waitForStarted()) return {};
    // Steady polling: every division code read and the last address weighed once.
    QElapsedTimer waited;
    waited.start();
    while (!Requests_seen(sim, instruments).last_weighed && waited.elapsed() < 20000)
        QThread::msleep(50);

    const double cpu = Process_cpu_ns(program.processId());
    const int requests = Requests_seen(sim, instruments).requests;
    QElapsedTimer clock;
    clock.start();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    Figures figures;
    figures.cpu_share = (Process_cpu_ns(program.processId()) - cpu) / 1e9 / wall_s;
    figures.exchanges_per_s = (Requests_seen(sim, instruments).requests - requests) / wall_s;
    program.kill();
    program.waitForFinished();
    return figures;
}

Figures Run_master(int instruments, double seconds) {
    rz::test::Sim_process sim(Sim_options(instruments));
    if (!sim.started()) return {};
    rz::bench::Plain_master master(sim.link());
    if (!master.is_open()) return {};
    std::vector<std::string> pass;
    for (int address = 1; address <= instruments; ++address) {
        pass.push_back(rz::Build_request(address, "07", ""));
        pass.push_back(rz::Build_request(address, "04", "00000001"));
    }
    for (const std::string& request : pass)
        master.exchange(request);
    const double cpu = Thread_cpu_ns();
    QElapsedTimer clock;
    clock.start();
    long exchanges = 0;
    while (double(clock.nsecsElapsed()) / 1e9 < seconds)
        for (const std::string& request : pass) {
            master.exchange(request);
            ++exchanges;
        }
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    return {(Thread_cpu_ns() - cpu) / 1e9 / wall_s, exchanges / wall_s};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    double seconds = 10;
    int rounds = 3;
    QString program_path = RZ_PROGRAM;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds") seconds = std::max(1.0, args[i + 1].toDouble());
        if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == "--program") program_path = args[i + 1];
    }
    std::printf("%s (monitor window, offscreen) against the plain master, 19200 baud, %d rounds "
                "of %.0f s each in turn; median (min-max)\n\n",
                qPrintable(program_path), rounds, seconds);
    std::printf("%-11s | %-19s | %-19s | %-19s | %-19s | %-19s | %s\n", "instruments",
                "program CPU %", "master CPU %", "program/master", "program us/exch",
                "master us/exch", "exchanges/s program, master");
    bool met = true;
    for (int instruments : {8, 32}) {
        std::vector<double> program_cpu, master_cpu, ratio, program_us, master_us;
        std::vector<double> program_rate, master_rate;
        for (int round = 0; round < rounds; ++round) {
            const Figures program = Run_program(program_path, instruments, seconds);
            const Figures master = Run_master(instruments, seconds);
            program_cpu.push_back(program.cpu_share);
            master_cpu.push_back(master.cpu_share);
            ratio.push_back(master.cpu_share > 0 ? program.cpu_share / master.cpu_share : 99);
            program_us.push_back(program.us_per_exchange());
            master_us.push_back(master.us_per_exchange());
            program_rate.push_back(program.exchanges_per_s);
            master_rate.push_back(master.exchanges_per_s);
        }
        std::printf("%-11d | %-19s | %-19s | %-19s | %-19s | %-19s | %.1f, %.1f\n", instruments,
                    qPrintable(Spread(program_cpu, "%.3f", 100)),
                    qPrintable(Spread(master_cpu, "%.3f", 100)), qPrintable(Spread(ratio, "%.2f")),
                    qPrintable(Spread(program_us, "%.0f")), qPrintable(Spread(master_us, "%.0f")),
                    Median(program_rate), Median(master_rate));
        met = met && Median(ratio) <= Target_ratio && Median(program_rate) > 0;
    }
    std::printf("\ntarget (program CPU at most %.2f x the master's, 8 and 32 instruments): %s\n",
                Target_ratio, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
