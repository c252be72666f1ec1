#include "sim_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/resource.h>
#include <unistd.h>

namespace rz::test {

namespace {

constexpr int Start_ms = 5000;

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

} // namespace

Sim_process::Sim_process(const QStringList& options) {
    process_.setProgram(RZ_SIM_PROGRAM);
    process_.setArguments(options + QStringList{"--link", link(), "--log", dir_.filePath("log")});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    started_ = launch();
}

bool Sim_process::restart() {
    if (process_.state() != QProcess::NotRunning) return false;
    started_ = launch();
    return started_;
}

// The simulator puts its link in place once it is ready to answer.
bool Sim_process::launch() {
    process_.start();
    const QDeadlineTimer deadline(Start_ms);
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        if (QFileInfo::exists(link())) return true;
        QThread::msleep(5);
    }
    return false;
}

Sim_process::~Sim_process() {
    if (process_.state() != QProcess::NotRunning) terminate();
}

QStringList Sim_process::log_lines() const {
    QFile file(dir_.filePath("log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList Sim_process::sent_frames() const {
    QStringList frames;
    for (const QString& line : log_lines()) {
        const qsizetype at = line.indexOf(" out ");
        if (at >= 0) frames << line.mid(at + 5);
    }
    return frames;
}

double Sim_process::cpu_seconds() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line, 12 and 13 here (from 0: 11, 12).
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void Sim_process::kill() {
    process_.kill();
    process_.waitForFinished(Start_ms);
}

int Sim_process::terminate() {
    process_.terminate();
    if (!process_.waitForFinished(Start_ms) || process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
}

Sim_run Run_sim(const QStringList& arguments) {
    QProcess process;
    process.start(RZ_SIM_PROGRAM, arguments);
    Sim_run run;
    if (!process.waitForFinished(Start_ms)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

double Own_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

} // namespace rz::test
