/*
 * Sets up and measures the program's own monitor: it writes the settings files for a simulated
 * bus, reads the whole process's CPU time and resident memory from /proc, and times rounds between
 * pass boundaries. Measure waits for a boundary with Next_pass, runs the event loop for the
 * requested time with Run_for, then waits for the next boundary, so each round spans whole passes.
 */
#include "monitor_rounds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include "app/app_controller.h"
#include "monitor/monitor_controller.h"

namespace rz::bench {

namespace {

void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

// Returns at the moment the monitor's pass counter moves on, waking every millisecond to look;
// the pass count then.
int Next_pass(App_controller& app) {
    const int start = app.monitor()->passes();
    while (app.monitor()->passes() == start) {
        // The main thread's events are served between looks while it waits.
        QApplication::processEvents();
        QThread::usleep(1000);
    }
    return app.monitor()->passes();
}

} // namespace

void Write_bus_folder(const QTemporaryDir& folder, const QString& link, int instruments) {
    Write(folder.filePath("prog.ini"), "Monitor Timeout (ms) = 300\r\nSetup Timeout (ms) = 300\r\n"
                                       "Bus Delay (ms) = 0\r\nCOMM Number = 1\r\n"
                                       "Language Type (0=Italian 1=English) = 0\r\n"
                                       "Language (0=Italian 1=English) = 1\r\n");
    Write(folder.filePath("ports.ini"), "COM1 = " + link.toUtf8() + "\r\n");
    QByteArray strum;
    for (int a = 1; a <= 32; ++a)
        strum += a <= instruments ? " 1\r\n" : " 0\r\n";
    Write(folder.filePath("Strum.ini"), strum);
}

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

void Run_for(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

Round Measure(App_controller& app, double seconds) {
    const int first = Next_pass(app);
    QElapsedTimer clock;
    clock.start();
    const double cpu_before = Process_cpu_ns();
    Run_for(seconds);
    // CPU is sampled before the second Next_pass, so the looks for the closing boundary are left
    // out of the share, while the pass time still covers them.
    const double cpu_share = (Process_cpu_ns() - cpu_before) / double(clock.nsecsElapsed());
    const int last = Next_pass(app);
    const double elapsed_ms = double(clock.nsecsElapsed()) / 1e6;
    // For example, 3000 ms from boundary 10 to boundary 40 gives 100 ms a pass.
    return {elapsed_ms / (last - first), cpu_share};
}

} // namespace rz::bench
