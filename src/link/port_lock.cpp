/*
 * Finds which running process holds a serial port by reading lock files from the usual lock
 * folders in turn. The first file whose first line is the number of a live process gives the
 * answer, with its second line as the program's name; unreadable files, non-numeric first lines
 * and locks of ended processes are skipped.
 */
#include "link/port_lock.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace rz {

namespace {

// The folders the lock files go in, in the order they are looked for.
const char* const Lock_folders[] = {"/var/lock",        "/run/lock",       "/etc/locks",
                                    "/var/spool/locks", "/var/spool/uucp", "/tmp"};

// "/dev/ttyUSB0" is locked as "LCK..ttyUSB0", any other path with its slashes as "_".
QString Lock_name(QString device) {
    if (device.startsWith(QLatin1String("/dev/"))) device.remove(0, 5);
    // A device outside /dev, such as /tmp/pty/a, becomes LCK.._tmp_pty_a.
    device.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + device;
}

bool Running(qint64 pid) {
#ifdef Q_OS_UNIX
    // Signal 0 only checks for the process: EPERM means it exists but belongs to another user, so
    // it still counts as running.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return false;
#endif
}

} // namespace

std::optional<QString> Port_lock_holder(const QString& device) {
    for (const char* folder : Lock_folders) {
        QFile lock(QDir(QString::fromLatin1(folder)).filePath(Lock_name(device)));
        if (!lock.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = lock.read(4096).split('\n');
        bool number = false;
        const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
        if (!number || !Running(pid)) continue;
        const QString program = QString::fromUtf8(lines.value(1).trimmed());
        return QStringLiteral("%1 (process %2)")
            .arg(program.isEmpty() ? QStringLiteral("a program") : program)
            .arg(pid);
    }
    return std::nullopt;
}

} // namespace rz
