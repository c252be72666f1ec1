#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rz::test {

namespace {

// Without a pidfd (an old kernel, a sandbox that refuses it) the end is looked for this often.
constexpr int Step_without_pidfd_ms = 5;

// Closes every descriptor from `first` to `last`.
void Close_range(int first, int last) {
    if (first > last) return;
    if (::syscall(SYS_close_range, first, last, 0) == 0) return;
    for (int fd = first; fd <= std::min(last, 1023); ++fd)
        ::close(fd);
}

// In the child between fork and exec: only calls that are safe there. Returns only on failure,
// with the errno that says why; `report` is the pipe that tells the parent.
int Become(const char* program, char* const argv[], char* const envp[], const char* out,
           const char* err, int report, pid_t parent) {
    const auto redirect = [](const char* path, int target) {
        if (path == nullptr) return true;
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return fd >= 0 && ::dup2(fd, target) == target;
    };
    if (!redirect(out, STDOUT_FILENO) || !redirect(err, STDERR_FILENO)) return errno;
    // Descriptors from 3 on are the test's (pty masters, pipes, the pidfd of another child),
    // but for the report pipe, which the exec closes.
    Close_range(STDERR_FILENO + 1, report - 1);
    Close_range(report + 1, INT_MAX);
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return errno;
    // The test may have gone between the fork and the line above.
    if (::getppid() != parent) return ESRCH;
    ::execvpe(program, argv, envp);
    return errno;
}

// The exec's outcome comes through a pipe that the exec closes: nothing read means it ran.
bool Exec_succeeded(int from_child) {
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(from_child, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(from_child);
    return got == 0;
}

} // namespace

Child_process::~Child_process() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    reap();
}

bool Child_process::start(const QString& program, const QStringList& arguments, const QString& out,
                          const QString& err) {
    if (running()) return false;
    exit_code_.reset();
    // Everything the child needs is made before the fork: it may not allocate.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{path};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    for (const QString& variable : environment_)
        variables.push_back(variable.toLocal8Bit());
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const QByteArray inherited(*variable);
        const QByteArray name = inherited.left(inherited.indexOf('=') + 1);
        const bool replaced = std::any_of(variables.begin(), variables.end(),
                                          [&](const QByteArray& v) { return v.startsWith(name); });
        if (!replaced) variables.push_back(inherited);
    }
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const QByteArray out_path = QFile::encodeName(out);
    const QByteArray err_path = QFile::encodeName(err);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        const int error = Become(path.constData(), argv.data(), envp.data(),
                                 out.isEmpty() ? nullptr : out_path.constData(),
                                 err.isEmpty() ? nullptr : err_path.constData(), report[1], parent);
        while (::write(report[1], &error, sizeof error) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return false;
    }
    pid_ = pid;
    pidfd_ = int(::syscall(SYS_pidfd_open, pid_, 0));
    if (Exec_succeeded(report[0])) return true;
    reap(); // the child that could not become the program is on its way out
    return false;
}

void Child_process::reap() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended(status);
}

bool Child_process::running() {
    if (pid_ == 0) return false;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == 0) return true;
    // Reaped here, or (ECHILD) by someone else: either way it has ended.
    ended(done == pid_ ? status : -1);
    return false;
}

void Child_process::ended(int status) {
    exit_code_.reset();
    if (status >= 0 && WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
    pid_ = 0;
}

void Child_process::signal(int number) {
    if (pid_ != 0) ::kill(pid_, number);
}

bool Child_process::wait_for_end(int ms) {
    const QDeadlineTimer deadline(ms);
    while (running()) {
        if (deadline.hasExpired()) return false;
        const int left = int(deadline.remainingTime());
        if (pidfd_ < 0) {
            ::poll(nullptr, 0, std::min(left, Step_without_pidfd_ms));
            continue;
        }
        pollfd end{pidfd_, POLLIN, 0};
        ::poll(&end, 1, left);
    }
    return true;
}

} // namespace rz::test
