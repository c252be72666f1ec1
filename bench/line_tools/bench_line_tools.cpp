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
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/app_controller.h"
#include "link/line_tap.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "monitor_rounds.h"
#include "sim_process.h"
#include "spread.h"
#include "widgets/traffic_window.h"

namespace {

using rz::bench::Measure;
using rz::bench::Median;
using rz::bench::Resident_mb;
using rz::bench::Round;
using rz::bench::Run_for;
using rz::bench::Spread;

struct Settings {
    double seconds = 6;
    int rounds = 3;
    // "statistics" or "traffic" to open that window alone; both by default.
    QString only;
};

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
    rz::bench::Write_bus_folder(folder, sim.link(), instruments);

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
