#pragma once
// The plainest master there is, for comparison: the raw terminal, a write, then blocking
// reads up to CR LF; no event loop, no thread, no time-out. Whatever it needs above the line
// limit is the machine's and the simulator's share, the floor under any master on this machine.

#include <QString>
#include <string>

namespace rz::bench {

class Plain_master {
public:
    explicit Plain_master(const QString& device);
    ~Plain_master();
    Plain_master(const Plain_master&) = delete;
    Plain_master& operator=(const Plain_master&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // The reply line, or empty text when the line failed.
    std::string exchange(const std::string& request);

private:
    int fd_ = -1;
};

// CPU seconds this process has used (user + system, every thread).
double Process_cpu_seconds();
// Context switches of this process so far, every thread: those where a thread went to sleep,
// and those where another process took the core.
struct Context_switches {
    long voluntary = 0;
    long involuntary = 0;
};
Context_switches Process_context_switches();

} // namespace rz::bench
