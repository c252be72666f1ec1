#pragma once
// Measuring the program's own monitor in this process: a folder of settings for a bus of
// simulated instruments, rounds from one pass boundary to another, and the CPU and memory of
// the whole process (all its threads) from /proc.

#include <QString>
#include <QTemporaryDir>

namespace rz {
class App_controller;
}

namespace rz::bench {

// prog.ini (300 ms time-outs, no pause, English), ports.ini naming `link` as COM1, and
// Strum.ini ticking addresses 1 to `instruments`.
void Write_bus_folder(const QTemporaryDir& folder, const QString& link, int instruments);

// CPU nanoseconds of every thread of this process so far.
double Process_cpu_ns();
double Resident_mb();

// Runs the event loop for `seconds`, so batches reach the windows as in the program; the
// main thread sleeps in it as the program's does.
void Run_for(double seconds);

struct Round {
    double ms_per_pass = 0;
    double cpu_share = 0;
};

// From one pass boundary to another after `seconds`: the time a pass takes, and the CPU of
// the process in the seconds between (the looks for the boundaries left out).
Round Measure(App_controller& app, double seconds);

} // namespace rz::bench
