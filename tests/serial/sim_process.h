#pragma once
// A raduzeze-sim child process serving a pseudo-terminal at a temporary link, with its frame
// log beside it. Stopped with SIGTERM when the fixture goes.

#include <QStringList>
#include <QTemporaryDir>

#include "child_process.h"

namespace rz::test {

class Sim_process {
public:
    // Starts the simulator with these options plus --link and --log; started() tells whether
    // its link appeared.
    explicit Sim_process(const QStringList& options);
    ~Sim_process();

    bool started() const { return started_; }
    QString link() const { return dir_.filePath("line"); }
    qint64 pid() const { return process_.pid(); }

    // The frame log so far, one frame a line.
    QStringList log_lines() const;
    // The frames the simulator sent, as the log writes them.
    QStringList sent_frames() const;

    // CPU seconds the simulator has used so far (user + system).
    double cpu_seconds() const;

    void kill();
    // After kill() or terminate(): the same simulator again, on the same link (a new
    // pseudo-terminal behind it, as when an adapter is plugged back in). False when it did not
    // come up.
    bool restart();
    // SIGTERM; the exit status, or -1 when it did not exit normally in time.
    int terminate();

private:
    bool launch();

    QTemporaryDir dir_;
    QStringList arguments_;
    Child_process process_;
    bool started_ = false;
};

// Runs raduzeze-sim to its end with these arguments; the exit status and what it printed.
struct Sim_run {
    int exit_code = -1;
    QString out;
    QString err;
};
Sim_run Run_sim(const QStringList& arguments);

// CPU seconds used by this process so far (user + system).
double Own_cpu_seconds();

} // namespace rz::test
