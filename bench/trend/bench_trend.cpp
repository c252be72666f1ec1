// What the weight trend and the recording cost the monitor: the program's own windows and
// controller (offscreen) polling raduzeze-sim at 19200 baud with every weight moving. In the
// same run and in turns, rounds of the plain monitor (no trend, no recording) and rounds with
// the trend window open and every pass recorded to a CSV file; for each, the time of a pass
// (from the monitor's pass counter) and the CPU of the whole process (all its threads, from
// /proc). Then the memory an hour of trend takes: the resident size of the monitor before the
// trend was ever opened, against the same after the trend has been fed an hour of passes at
// the pass rate measured (moving weights on every instrument) and drawn over its hour span.
//
//   bench_trend [--instruments N] [--seconds S] [--rounds N] [--only trend|recording]

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/app_controller.h"
#include "bus/trend_series.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "monitor/trend_window.h"
#include "monitor_rounds.h"
#include "sim_process.h"
#include "spread.h"

namespace {

using rz::bench::Measure;
using rz::bench::Median;
using rz::bench::Resident_mb;
using rz::bench::Round;
using rz::bench::Run_for;
using rz::bench::Spread;

struct Settings {
    int instruments = 32;
    double seconds = 6;
    int rounds = 3;
    // "trend" or "recording" for that one alone; both by default.
    QString only;
};

void Show_trend_and_record(rz::App_controller& app, bool on, const QString& csv,
                           const QString& only) {
    if (on) {
        if (only != "recording") app.monitor()->window()->weight_trend()->trigger();
        if (only != "trend") app.start_recording(csv);
    } else {
        if (app.recording().active())
            app.monitor()->window()->record_weights()->trigger(); // stops it
        if (app.trend()) app.trend()->hide();
        app.monitor()->watch_weights(false); // as before the trend was ever opened
    }
}

// An hour of passes, `ms_per_pass` apart, every instrument's weight moving, ending now.
void Feed_an_hour(rz::Trend_window& trend, int instruments, double ms_per_pass) {
    const auto now = QDateTime::currentMSecsSinceEpoch();
    const auto passes = static_cast<int>(std::ceil(3600'000.0 / ms_per_pass));
    std::vector<rz::Trend_sample> samples(static_cast<std::size_t>(instruments));
    for (int pass = 0; pass < passes; ++pass) {
        for (int a = 1; a <= instruments; ++a)
            samples[static_cast<std::size_t>(a - 1)] = {
                a, 100.0 * a + 50.0 * std::sin(pass * 0.01 * a), 2};
        trend.add_pass(now - static_cast<qint64>((passes - 1 - pass) * ms_per_pass), samples);
    }
}

void Run(const Settings& settings) {
    const QString addresses = QString("1-%1").arg(settings.instruments);
    rz::test::Sim_process sim({"--addr", addresses, "--pace", "19200", "--wobble", addresses});
    if (!sim.started()) {
        std::printf("the simulator did not start\n");
        return;
    }
    QTemporaryDir folder;
    rz::bench::Write_bus_folder(folder, sim.link(), settings.instruments);
    const QString csv = folder.filePath("weights.csv");

    rz::App_controller app(folder.path());
    app.start();
    Run_for(1.5); // divisions read, line settled
    const double resident_alone = Resident_mb();

    std::vector<double> plain_ms, trend_ms, plain_cpu, trend_cpu;
    for (int round = 0; round < settings.rounds; ++round) {
        Show_trend_and_record(app, false, csv, settings.only);
        Run_for(0.3);
        const Round plain = Measure(app, settings.seconds);
        Show_trend_and_record(app, true, csv, settings.only);
        Run_for(0.3);
        const Round trend = Measure(app, settings.seconds);
        plain_ms.push_back(plain.ms_per_pass);
        trend_ms.push_back(trend.ms_per_pass);
        plain_cpu.push_back(plain.cpu_share);
        trend_cpu.push_back(trend.cpu_share);
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < trend_ms.size(); ++i)
        ratios.push_back(plain_ms[i] > 0 ? trend_ms[i] / plain_ms[i] : 0);

    // The trend shown over its hour, fed an hour at the pass rate measured.
    if (!app.trend()) app.monitor()->window()->weight_trend()->trigger();
    rz::Trend_window* trend = app.trend();
    trend->span_box()->setCurrentIndex(2);
    Feed_an_hour(*trend, settings.instruments, Median(plain_ms));
    Run_for(1.0);
    const double resident_hour = Resident_mb();
    std::size_t points = 0;
    for (int a = 1; a <= settings.instruments; ++a)
        points += trend->series().points(a).size();

    std::printf("%2d instruments: ms a pass plain %s, trend and recording %s, ratio %s\n",
                settings.instruments, qPrintable(Spread(plain_ms, "%.2f")),
                qPrintable(Spread(trend_ms, "%.2f")), qPrintable(Spread(ratios, "%.4f")));
    std::printf("                CPU of a core plain %s, trend and recording %s\n",
                qPrintable(Spread(plain_cpu, "%.2f%%", 100)),
                qPrintable(Spread(trend_cpu, "%.2f%%", 100)));
    std::printf("                resident MB monitor alone %.1f, with an hour of trend "
                "(%zu points) %.1f (+%.1f)\n",
                resident_alone, points, resident_hour, resident_hour - resident_alone);
    std::printf("                targets: ratio within 1.005, CPU <= 2.5%%, memory <= +40 MB: "
                "%s\n",
                Median(ratios) <= 1.005 && Median(trend_cpu) <= 0.025 &&
                        resident_hour - resident_alone <= 40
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
        if (args[i] == "--instruments")
            settings.instruments = std::clamp(args[i + 1].toInt(), 1, 32);
        if (args[i] == "--seconds") settings.seconds = std::max(1.0, args[i + 1].toDouble());
        if (args[i] == "--rounds") settings.rounds = std::max(1, args[i + 1].toInt());
        if (args[i] == "--only") settings.only = args[i + 1];
    }
    Run(settings);
    return 0;
}
