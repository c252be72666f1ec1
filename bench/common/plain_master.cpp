/*
 * Opens a device as a raw terminal and trades one request for one CR LF-ended reply through
 * blocking calls; also reads this process's CPU time and context switches from getrusage.
 */
#include "plain_master.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace rz::bench {

Plain_master::Plain_master(const QString& device) {
    fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) return;
    termios raw{};
    tcgetattr(fd_, &raw);
    // cfmakeraw turns off echo and line handling, so bytes pass through unchanged.
    cfmakeraw(&raw);
    tcsetattr(fd_, TCSANOW, &raw);
}

Plain_master::~Plain_master() {
    if (fd_ >= 0) ::close(fd_);
}

std::string Plain_master::exchange(const std::string& request) {
    if (::write(fd_, request.data(), request.size()) != ssize_t(request.size())) return {};
    std::string reply;
    char c;
    while (!reply.ends_with("\r\n") && ::read(fd_, &c, 1) == 1)
        reply += c;
    // A read that fails or stops before CR LF gives empty text, as a short write does.
    return reply.ends_with("\r\n") ? reply : std::string();
}

double Process_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Context_switches Process_context_switches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

} // namespace rz::bench
