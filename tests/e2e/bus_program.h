#pragma once
// raduzeze-bus as the end-to-end tests run it: a child process with the test's settings
// folder, its status and the lines it printed.

#include <QStringList>
#include <QTemporaryDir>

#include "../support/child_process.h"
#include "program_folder.h"

namespace rz::test {

inline constexpr int Bus_run_ms = 120000;

struct Bus_run {
    int exit_code = -1;
    QStringList out; // the lines of standard output
    QString err;
};

inline QStringList Lines(const QByteArray& text) {
    QStringList lines = QString::fromUtf8(text).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// raduzeze-bus, started and left running until `finish` ends it.
struct Bus_process {
    QTemporaryDir dir;
    Child_process process;
    bool start(const QStringList& arguments) {
        return process.start(RZ_BUS_PROGRAM, arguments, dir.filePath("out"), dir.filePath("err"));
    }
    Bus_run finish() {
        Bus_run run;
        if (!process.wait_for_end(Bus_run_ms)) return run;
        run.exit_code = process.exit_code().value_or(-1);
        run.out = Lines(Read(dir.filePath("out")));
        run.err = QString::fromUtf8(Read(dir.filePath("err")));
        return run;
    }
};

inline Bus_run Run_bus(const Program_folder& folder, QStringList arguments) {
    Bus_process bus;
    arguments.prepend(folder.path());
    arguments.prepend("--settings");
    if (!bus.start(arguments)) return {};
    return bus.finish();
}

} // namespace rz::test
