#include "sim_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace rz::test {

namespace {

constexpr int Start_ms = 5000;
// Without an inotify or a pidfd, what they would tell is looked for this often.
constexpr int Step_without_events_ms = 5;

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

QByteArray Read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names appearing in a folder, as an inotify descriptor (-1 when the system refuses one).
class Folder_watch {
public:
    explicit Folder_watch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                          IN_CREATE | IN_MOVED_TO) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Folder_watch() {
        if (fd_ >= 0) ::close(fd_);
    }
    Folder_watch(const Folder_watch&) = delete;
    Folder_watch& operator=(const Folder_watch&) = delete;

    int descriptor() const { return fd_; }
    // What has come so far is read away, so that the next poll waits for something new.
    void drain() const {
        char events[4096];
        while (fd_ >= 0 && ::read(fd_, events, sizeof events) > 0) {
        }
    }

private:
    int fd_;
};

} // namespace

Sim_process::Sim_process(const QStringList& options)
    : arguments_(options + QStringList{"--link", link(), "--log", dir_.filePath("log")}) {
    started_ = launch();
}

bool Sim_process::restart() {
    if (process_.running()) return false;
    started_ = launch();
    return started_;
}

// The simulator puts its link in place once it is ready to answer: the test waits for the
// name to appear in the folder, or for the simulator to end first.
bool Sim_process::launch() {
    const Folder_watch watch(dir_.path());
    // Its output is its usage text and nothing a test reads; its complaints go to the test's.
    if (!process_.start(RZ_SIM_PROGRAM, arguments_, QStringLiteral("/dev/null"))) return false;
    const QDeadlineTimer deadline(Start_ms);
    while (process_.running()) {
        if (QFileInfo::exists(link())) return true;
        if (deadline.hasExpired()) return false;
        pollfd events[2]{{watch.descriptor(), POLLIN, 0}, {process_.end_descriptor(), POLLIN, 0}};
        const bool blind = events[0].fd < 0 || events[1].fd < 0;
        const int left = int(deadline.remainingTime());
        ::poll(events, 2, blind ? std::min(left, Step_without_events_ms) : left);
        watch.drain();
    }
    return false;
}

Sim_process::~Sim_process() {
    if (process_.running()) terminate();
}

QStringList Sim_process::log_lines() const {
    return QString::fromLatin1(Read_file(dir_.filePath("log"))).split('\n', Qt::SkipEmptyParts);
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
    process_.signal(SIGKILL);
    process_.wait_for_end(Start_ms);
}

int Sim_process::terminate() {
    process_.signal(SIGTERM);
    if (!process_.wait_for_end(Start_ms)) return -1;
    return process_.exit_code().value_or(-1);
}

Sim_run Run_sim(const QStringList& arguments) {
    QTemporaryDir dir;
    Child_process process;
    Sim_run run;
    if (!process.start(RZ_SIM_PROGRAM, arguments, dir.filePath("out"), dir.filePath("err")) ||
        !process.wait_for_end(Start_ms))
        return run;
    run.exit_code = process.exit_code().value_or(-1);
    run.out = QString::fromLocal8Bit(Read_file(dir.filePath("out")));
    run.err = QString::fromLocal8Bit(Read_file(dir.filePath("err")));
    return run;
}

double Own_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

} // namespace rz::test
