#pragma once
// A child program for the tests (raduzeze-sim, the print system's and poppler's tools): started
// with fork and exec, its end waited for on a pidfd, reaped by its pid. QProcess starts its
// children with a clone() of its own that ThreadSanitizer cannot follow (the test dies on a
// failed check inside the sanitizer), so the suites that run under it could not start the
// simulator; a plain fork it follows. The child is also told to go when the test goes: a test
// that dies (a sanitizer's report ends it at once, a time-out kills it) leaves no simulator
// behind holding the test's output open, which would keep CTest waiting for it.

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace rz::test {

class Child_process {
public:
    Child_process() = default;
    Child_process(const Child_process&) = delete;
    Child_process& operator=(const Child_process&) = delete;
    // A child still running is killed and reaped: none outlives the test that started it.
    ~Child_process();

    // Variables ("NAME=value") that the children started from now on get over this process's
    // environment.
    void set_environment(const QStringList& variables) { environment_ = variables; }

    // Starts `program` (looked up in PATH when it has no "/") unless a child of this object
    // still runs; false when it could not be run. Its standard output and error go to the
    // files given (created or emptied), or where this process's own go when a name is empty.
    // None of this process's other descriptors reach it: a port a test holds open must hang up
    // when the test closes it, not stay open in the simulator. It gets SIGTERM when the thread
    // that started it ends.
    bool start(const QString& program, const QStringList& arguments, const QString& out = {},
               const QString& err = {});

    // Reaps the child when it has ended.
    bool running();
    // The running child's pid (also after it ended, until it is reaped); 0 when there is none.
    pid_t pid() const { return pid_; }
    void signal(int number);

    // Waits at most `ms` for the child to end; true when it has ended (or none was running).
    bool wait_for_end(int ms);
    // The exit status of the child that ended last; nothing while it runs, when none ran, or
    // when a signal ended it.
    std::optional<int> exit_code() const { return exit_code_; }

    // Readable once the child has ended, for a poll() that waits for other things too; -1
    // when none runs, or the system has no pidfds (wait in short steps then).
    int end_descriptor() const { return pidfd_; }

private:
    // Waits for the child's end however long it takes.
    void reap();
    void ended(int status);

    QStringList environment_;
    pid_t pid_ = 0;
    int pidfd_ = -1;
    std::optional<int> exit_code_;
};

} // namespace rz::test
