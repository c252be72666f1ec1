// What the line's tools cost the monitor: the program's own windows and controller (offscreen)
// polling raduzeze-sim at 19200 baud with every weight moving, over 8 and 32 instruments. In
// the same run and in turns, rounds with the statistics and traffic windows closed and rounds
// with both open; for each, the time of a pass (from the monitor's pass counter) and the CPU of
// the whole process (all its threads, from /proc). Then the memory the traffic window takes
// holding its 10,000 frames: the resident size with the monitor alone, and again once the
// window keeps 10,000 frames of the line.
//
//   bench_line_tools [--seconds S] [--rounds N] [--only statistics|traffic]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/app_controller.h"
#include "link/line_tap.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "sim_process.h"
#include "spread.h"
#include "widgets/traffic_window.h"

namespace {

using rz::bench::Median;
using rz::bench::Spread;

struct Settings {
    double seconds = 6;
    int rounds = 3;
    // "statistics" or "traffic" to open that window alone; both by default.
    QString only;
};

void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

// CPU nanoseconds of every thread of this process so far.
double Process_cpu_ns() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    double total = 0;
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(tid + "/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += QString::fromLatin1(schedstat.readAll()).section(' ', 0, 0).toDouble();
    }
    return total;
}

double Resident_mb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Runs the event loop for `seconds`, so batches reach the windows as in the program; the
// main thread sleeps in it as the program's does.
void Run_for(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// Returns at the moment the monitor's pass counter moves on, waking every millisecond to look;
// the pass count then.
int Next_pass(rz::App_controller& app) {
    const int start = app.monitor()->passes();
    while (app.monitor()->passes() == start) {
        QApplication::processEvents();
        QThread::usleep(1000);
    }
    return app.monitor()->passes();
}

struct Round {
    double ms_per_pass = 0;
    double cpu_share = 0;
};

// From one pass boundary to another after `seconds`: the time a pass takes, and the CPU of
// the process in the seconds between (the looks for the boundaries left out).
Round Measure(rz::App_controller& app, double seconds) {
    const int first = Next_pass(app);
    QElapsedTimer clock;
    clock.start();
    const double cpu_before = Process_cpu_ns();
    Run_for(seconds);
    const double cpu_share = (Process_cpu_ns() - cpu_before) / double(clock.nsecsElapsed());
    const int last = Next_pass(app);
    const double elapsed_ms = double(clock.nsecsElapsed()) / 1e6;
    return {elapsed_ms / (last - first), cpu_share};
}

void Show_tools(rz::App_controller& app, bool shown, const QString& only) {
    rz::Form2* window = app.monitor()->window();
    if (shown) {
        if (only != "traffic") window->line_statistics()->trigger();
        if (only != "statistics") window->line_traffic()->trigger();
    } else {
        if (app.monitor()->statistics_window()) app.monitor()->statistics_window()->close();
        if (app.traffic()) app.traffic()->hide();
    }
}

void Run(int instruments, const Settings& settings) {
    const QString addresses = QString("1-%1").arg(instruments);
    rz::test::Sim_process sim({"--addr", addresses, "--pace", "19200", "--wobble", addresses});
    if (!sim.started()) {
        std::printf("the simulator did not start\n");
        return;
    }
    QTemporaryDir folder;
    Write(folder.filePath("prog.ini"), "Monitor Timeout (ms) = 300\r\nSetup Timeout (ms) = 300\r\n"
                                       "Bus Delay (ms) = 0\r\nCOMM Number = 1\r\n"
                                       "Language Type (0=Italian 1=English) = 0\r\n"
                                       "Language (0=Italian 1=English) = 1\r\n");
    Write(folder.filePath("ports.ini"), "COM1 = " + sim.link().toUtf8() + "\r\n");
    QByteArray strum;
    for (int a = 1; a <= 32; ++a)
        strum += a <= instruments ? " 1\r\n" : " 0\r\n";
    Write(folder.filePath("Strum.ini"), strum);

    rz::App_controller app(folder.path());
    app.start();
    Run_for(1.5); // divisions read, line settled

    std::vector<double> closed_ms, open_ms, closed_cpu, open_cpu;
    for (int round = 0; round < settings.rounds; ++round) {
        Show_tools(app, false, settings.only);
        Run_for(0.3);
        const Round closed = Measure(app, settings.seconds);
        Show_tools(app, true, settings.only);
        Run_for(0.3);
        const Round open = Measure(app, settings.seconds);
        closed_ms.push_back(closed.ms_per_pass);
        open_ms.push_back(open.ms_per_pass);
        closed_cpu.push_back(closed.cpu_share);
        open_cpu.push_back(open.cpu_share);
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < open_ms.size(); ++i)
        ratios.push_back(closed_ms[i] > 0 ? open_ms[i] / closed_ms[i] : 0);

    // The memory: the monitor alone with its tap full (as after some minutes of polling),
    // against the same with the traffic window keeping as many frames. What the line has not
    // brought yet is made up with copies of the frames it did bring, the same sizes.
    Show_tools(app, false, settings.only);
    const std::vector<rz::Tapped_frame> seen = app.tap().since(0);
    for (std::size_t i = 0; i < app.tap().capacity(); ++i) {
        const rz::Tapped_frame& frame = seen[i % seen.size()];
        app.tap().record(frame.direction, frame.bytes, frame.mark, frame.why);
    }
    Run_for(0.5);
    const double resident_alone = Resident_mb();
    app.monitor()->window()->line_traffic()->trigger();
    rz::Traffic_window* traffic = app.traffic();
    traffic->refresh();
    Run_for(0.5);
    const double resident_full = Resident_mb();

    std::printf("%2d instruments: ms a pass closed %s, open %s, open/closed %s\n", instruments,
                qPrintable(Spread(closed_ms, "%.2f")), qPrintable(Spread(open_ms, "%.2f")),
                qPrintable(Spread(ratios, "%.4f")));
    std::printf("                CPU of a core closed %s, open %s\n",
                qPrintable(Spread(closed_cpu, "%.2f%%", 100)),
                qPrintable(Spread(open_cpu, "%.2f%%", 100)));
    std::printf(
        "                resident MB monitor alone %.1f, with %d frames kept %.1f (+%.1f)\n",
        resident_alone, traffic->kept_count(), resident_full, resident_full - resident_alone);
    std::printf("                targets: open/closed within 1.005, CPU open <= 2%%, memory <= +10 "
                "MB: %s\n",
                Median(ratios) <= 1.005 && Median(open_cpu) <= 0.02 &&
                        resident_full - resident_alone <= 10
                    ? "met"
                    : "NOT met");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Settings settings;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--seconds") settings.seconds = std::max(1.0, args[i + 1].toDouble());
        if (args[i] == "--rounds") settings.rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == "--only") settings.only = args[i + 1];
    }
    for (int instruments : {8, 32})
        Run(instruments, settings);
    return 0;
}
