// The monitor's polling through a serial device server: ser2net on the loopback in raw TCP and
// in RFC 2217 mode, in front of raduzeze-sim pacing at 19200 baud, beside the same passes on
// the simulator's pseudo-terminal, in turns in the same run. Beside the program, a plain
// client asks the same frames through the same server (write, then wait for CR LF): what the
// server itself adds to each reply shows there too. Then ser2net stopped and started again
// mid-polling: how long after it listens again the instruments answer, and the program's CPU
// while it is away.
//
//   bench_device_server [--seconds S] [--rounds N] [--instruments N] [--away S]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "monitor_on_thread.h"
#include "plain_master.h"
#include "protocol/codec.h"
#include "ser2net_process.h"
#include "sim_process.h"
#include "spread.h"

namespace {

using rz::bench::Median;
using rz::bench::Monitor_on_thread;
using rz::bench::Spread;
using rz::test::Ser2net_process;
using rz::test::Sim_process;

struct Settings {
    double seconds = 3; // of line time per measurement
    int rounds = 3;
    int instruments = 8;
    double away_s = 3; // ser2net stopped this long
};

enum class Path { Pseudo_terminal, Raw, Rfc2217 };
constexpr const char* Path_names[] = {"pseudo-terminal", "ser2net raw TCP", "ser2net RFC 2217"};

struct Figures {
    double pass_s = 0;
    double cpu_share = 0;
    int failures = 0;
};

QStringList Sim_options(int instruments) {
    const QString addresses = instruments == 1 ? "1" : QString("1-%1").arg(instruments);
    return {"--addr", addresses, "--pace", "19200", "--wobble", addresses};
}

std::unique_ptr<Ser2net_process> Server_for(Path path, const Sim_process& sim) {
    if (path == Path::Pseudo_terminal) return nullptr;
    return std::make_unique<Ser2net_process>(sim.link(), path == Path::Raw
                                                             ? Ser2net_process::Mode::Raw
                                                             : Ser2net_process::Mode::Rfc2217);
}

Figures Run_passes(Path path, int instruments, int passes) {
    Sim_process sim(Sim_options(instruments));
    if (!sim.started()) return {};
    const auto server = Server_for(path, sim);
    if (server && !server->started()) return {};
    Monitor_on_thread monitor(server ? server->address() : sim.link(), instruments);
    const int first = monitor.run_passes(2); // division codes, then a steady pass
    const double cpu = rz::bench::Process_cpu_seconds();
    QElapsedTimer clock;
    clock.start();
    const int made = monitor.run_passes(passes) - first;
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    Figures figures;
    figures.pass_s = wall_s / made;
    figures.cpu_share = (rz::bench::Process_cpu_seconds() - cpu) / wall_s;
    figures.failures = monitor.failures();
    return figures;
}

// The same frames as the program's steady pass, asked by a client that does nothing else: it
// writes a request and waits on the socket until the reply's CR LF. In Telnet mode it leaves
// the options alone (the server's own talk before the first reply is skipped with it) and
// none of the frames holds an IAC byte.
double Plain_pass_s(Path path, int instruments, int passes) {
    Sim_process sim(Sim_options(instruments));
    if (!sim.started()) return -1;
    const auto server = Server_for(path, sim);
    if (!server || !server->started()) return -1;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server->port());
    if (!socket.waitForConnected(2000)) return -1;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    std::vector<QByteArray> pass;
    for (int a = 1; a <= instruments; ++a)
        for (const std::string& request :
             {rz::Build_request(a, "07", ""), rz::Build_request(a, "04", "00000001")})
            pass.push_back(QByteArray::fromStdString(request));
    const auto run = [&] {
        for (const QByteArray& request : pass) {
            socket.write(request);
            socket.waitForBytesWritten(1000);
            QByteArray reply;
            while (!reply.endsWith("\r\n") && socket.waitForReadyRead(1000))
                reply += socket.readAll();
        }
    };
    run();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < passes; ++i)
        run();
    return double(clock.nsecsElapsed()) / 1e9 / passes;
}

struct Comeback {
    double resume_s = -1; // from ser2net listening again to the next reply on the line
    double away_cpu = -1; // the program's CPU share while ser2net was away
};

// Polling through ser2net; ser2net stopped for a while, then started again. The first reply
// after it is back shows in the simulator's frame log, looked at every millisecond.
Comeback Run_comeback(Path path, int instruments, double away_s) {
    Sim_process sim(Sim_options(instruments));
    if (!sim.started()) return {};
    const auto server = Server_for(path, sim);
    if (!server || !server->started()) return {};
    Monitor_on_thread monitor(server->address(), instruments);
    monitor.run_passes(3);
    if (!server->stop()) return {};
    Comeback comeback;
    // Past the loss itself, the thread only tries the server again now and then.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double cpu = rz::bench::Process_cpu_seconds();
    QElapsedTimer away;
    away.start();
    std::this_thread::sleep_for(std::chrono::duration<double>(away_s));
    comeback.away_cpu =
        (rz::bench::Process_cpu_seconds() - cpu) / (double(away.nsecsElapsed()) / 1e9);
    const int replies = int(sim.sent_frames().size());
    if (!server->start()) return comeback;
    QElapsedTimer back;
    back.start();
    while (int(sim.sent_frames().size()) == replies && back.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (int(sim.sent_frames().size()) > replies)
        comeback.resume_s = double(back.nsecsElapsed()) / 1e9;
    return comeback;
}

Settings Parse(const QStringList& args) {
    Settings settings;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seconds")
            settings.seconds = std::max(0.5, args[i + 1].toDouble());
        else if (args[i] == "--rounds")
            settings.rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--instruments")
            settings.instruments = std::clamp(args[i + 1].toInt(), 1, 32);
        else if (args[i] == "--away")
            settings.away_s = std::max(1.0, args[i + 1].toDouble());
    }
    return settings;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const Settings settings = Parse(application.arguments());
    // One steady pass: status and weight of each instrument, 52 characters at 19200 baud.
    const double line_s = settings.instruments * 52 * 10.0 / 19200;
    const int passes = std::max(3, int(settings.seconds / line_s));
    std::printf("monitor passes over %d instruments at 19200 baud, %d passes a measurement, "
                "%d rounds in turns; median (min-max)\n\n",
                settings.instruments, passes, settings.rounds);
    std::vector<double> pass_s[3], cpu[3], versus[3], cpu_versus[3], plain_s[3], versus_plain[3];
    int failures = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        Figures figures[3];
        for (Path path : {Path::Pseudo_terminal, Path::Raw, Path::Rfc2217})
            figures[int(path)] = Run_passes(path, settings.instruments, passes);
        for (Path path : {Path::Raw, Path::Rfc2217}) {
            const double plain = Plain_pass_s(path, settings.instruments, passes);
            plain_s[int(path)].push_back(plain * 1000);
            versus_plain[int(path)].push_back(figures[int(path)].pass_s / plain);
        }
        for (int path = 0; path < 3; ++path) {
            pass_s[path].push_back(figures[path].pass_s * 1000);
            cpu[path].push_back(figures[path].cpu_share);
            versus[path].push_back(figures[path].pass_s / figures[0].pass_s);
            cpu_versus[path].push_back(figures[path].cpu_share / figures[0].cpu_share);
            failures += figures[path].failures;
        }
    }
    std::printf("%-17s | %-24s | %-22s | %-19s | %s\n", "line", "pass ms", "pass / pty",
                "program CPU %", "CPU / pty");
    for (int path = 0; path < 3; ++path)
        std::printf("%-17s | %-24s | %-22s | %-19s | %s\n", Path_names[path],
                    qPrintable(Spread(pass_s[path], "%.2f")),
                    qPrintable(Spread(versus[path], "%.4f")),
                    qPrintable(Spread(cpu[path], "%.3f", 100)),
                    qPrintable(Spread(cpu_versus[path], "%.3f")));
    std::printf("failed polls: %d\n\n", failures);
    std::printf("%-17s | %-24s | %s\n", "plain client", "pass ms", "program / plain client");
    for (int path = 1; path < 3; ++path)
        std::printf("%-17s | %-24s | %s\n", Path_names[path],
                    qPrintable(Spread(plain_s[path], "%.2f")),
                    qPrintable(Spread(versus_plain[path], "%.4f")));
    std::printf("\n");

    bool met = failures == 0;
    for (int path = 1; path < 3; ++path)
        met = met && Median(versus[path]) <= 1.01 && Median(cpu_versus[path]) <= 1.25;
    std::printf("ser2net stopped for %.1f s mid-polling, then started again:\n", settings.away_s);
    for (Path path : {Path::Raw, Path::Rfc2217}) {
        std::vector<double> resume, away_cpu;
        for (int round = 0; round < settings.rounds; ++round) {
            const Comeback comeback = Run_comeback(path, settings.instruments, settings.away_s);
            resume.push_back(comeback.resume_s);
            away_cpu.push_back(comeback.away_cpu);
        }
        std::printf("%-17s | polling back after %s s | CPU while away %s %%\n",
                    Path_names[int(path)], qPrintable(Spread(resume, "%.3f")),
                    qPrintable(Spread(away_cpu, "%.3f", 100)));
        const double slowest = *std::max_element(resume.begin(), resume.end());
        met = met && *std::min_element(resume.begin(), resume.end()) >= 0 && slowest <= 1.5 &&
              Median(away_cpu) < 0.005;
    }
    std::printf("\ntargets (pass within 1 %% and CPU within 1.25 x of the pseudo-terminal's; "
                "polling back within 1.5 s, under 0.5 %% CPU while away): %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
