/*
 * Creates a pseudo-terminal pair and keeps its slave side open and in raw mode for the simulator's
 * whole life. The slave's path is published through a symlink that rename swaps into place. open
 * must succeed before place_link, since the link points at the slave path that open records.
 * remove_link, also run by the destructor before the descriptors close, deletes the link only
 * while it still points at that slave.
 */
#include "pty_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace rz::sim {

namespace {

// Reads errno when called, so it must come right after the failing call, before anything else can
// change errno.
std::string System_error(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool Make_raw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

std::string Link_target(const std::string& path) {
    char target[4096];
    // readlink adds no terminating NUL, so the string is built from the returned length; a
    // failure, such as no link at path, gives an empty string.
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

} // namespace

Pty_port::~Pty_port() {
    remove_link();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

bool Pty_port::open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // On a failure part way through, descriptors already opened stay in master_ and slave_ and are
    // closed by the destructor.
    if (master_ < 0) return error = System_error("posix_openpt"), false;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        return error = System_error("grantpt/unlockpt"), false;
    char name[256];
    if (ptsname_r(master_, name, sizeof name) != 0) return error = System_error("ptsname"), false;
    slave_path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return error = System_error("open " + slave_path_), false;
    if (!Make_raw(slave_)) return error = System_error("raw mode on " + slave_path_), false;
    // Replies to a port nobody reads must not stall the simulator.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool Pty_port::place_link(const std::string& path, std::string& error) {
    struct stat existing {};
    // A missing path passes, as does an existing symlink even when it dangles; only another kind
    // of file stops here.
    if (lstat(path.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        error = path + " exists and is not a symlink; not replacing it";
        return false;
    }
    // A new link under a temporary name renamed over the old one: the path never goes missing
    // for a program that opens it at that moment.
    const std::string temporary = path + ".new." + std::to_string(getpid());
    // Clears a leftover temporary of the same name, on which symlink would otherwise fail.
    unlink(temporary.c_str());
    if (symlink(slave_path_.c_str(), temporary.c_str()) != 0) {
        error = System_error("cannot create link " + path);
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = System_error("cannot create link " + path);
        unlink(temporary.c_str());
        return false;
    }
    link_path_ = path;
    return true;
}

void Pty_port::remove_link() {
    if (!link_path_.empty() && Link_target(link_path_) == slave_path_) unlink(link_path_.c_str());
    link_path_.clear();
}

void Pty_port::reset_after_client() {
    if (slave_ < 0) return;
    // TCIFLUSH discards what reached the slave unread; TIOCNXCL clears an exclusive mode a client
    // may have set, and Make_raw undoes any line settings it changed.
    tcflush(slave_, TCIFLUSH);
    ioctl(slave_, TIOCNXCL);
    Make_raw(slave_);
}

} // namespace rz::sim
