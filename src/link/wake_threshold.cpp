/*
 * Sets a terminal's VMIN on Unix. It reads the settings once per open and skips the system call
 * when the count is unchanged; elsewhere it does nothing.
 */
#include "wake_threshold.h"

namespace rz {

void Wake_threshold::forget() {
    current_ = 0;
#ifdef Q_OS_UNIX
    settings_.reset();
#endif
}

void Wake_threshold::set(qintptr handle, int characters) {
    if (characters == current_) return;
#ifdef Q_OS_UNIX
    const int fd = static_cast<int>(handle);
    if (!settings_) {
        termios read_back{};
        if (tcgetattr(fd, &read_back) != 0) return;
        settings_ = read_back;
    }
    settings_->c_cc[VMIN] = static_cast<cc_t>(characters);
    settings_->c_cc[VTIME] = 0;
    // current_ changes only on success, so a failed set is tried again on the next call.
    if (tcsetattr(fd, TCSANOW, &*settings_) == 0) current_ = characters;
#else
    Q_UNUSED(handle);
#endif
}

} // namespace rz
