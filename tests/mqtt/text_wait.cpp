/*
 * Counts a text in a file and waits, without fixed sleeps, until the count reaches a target or a
 * deadline passes; Wait_for_text rechecks through Count_text each time inotify reports a change in
 * the file's folder.
 */
#include "text_wait.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace rz::test {

int Count_text(const QString& path, const QString& text) {
    QFile file(path);
    // A missing or unreadable file counts as zero, so a wait goes on until the file appears.
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return static_cast<int>(QString::fromUtf8(file.readAll()).count(text));
}

bool Wait_for_text(const QString& path, const QString& text, int ms, int times) {
    const int watch_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch_fd < 0) return false;
    // The folder, so that a file made or made again after the watch began is seen too.
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    inotify_add_watch(watch_fd, folder.constData(),
                      IN_MODIFY | IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
    const QDeadlineTimer deadline(ms);
    bool found = false;
    for (;;) {
        // Counted before the deadline check, so text already present wins even with ms 0.
        found = Count_text(path, text) >= times;
        if (found || deadline.hasExpired()) break;
        pollfd wake{watch_fd, POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(deadline.remainingTime())) > 0) {
            char events[4096];
            // Drains every queued event so the next poll sleeps until a new change.
            while (read(watch_fd, events, sizeof events) > 0) {
            }
        }
    }
    close(watch_fd);
    return found;
}

} // namespace rz::test
