#include "settings/whole_file.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace rz {

namespace {

// Unbuffered, a write that ran out of room says so: the next try writes nothing and brings
// the system's reason, where a short count alone would leave "Unknown error".
bool Write_all(QSaveFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

// A file system that accepts bytes now and finds no room for them later (NFS, a full thin
// volume) says so here; the commit that follows ignores what the sync says.
std::optional<QString> Sync(QSaveFile& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return QString::fromLocal8Bit(std::strerror(errno));
#elif defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle != INVALID_HANDLE_VALUE && !FlushFileBuffers(handle))
        return qt_error_string(static_cast<int>(GetLastError()));
#else
    Q_UNUSED(file);
#endif
    return std::nullopt;
}

} // namespace

std::optional<QString> Write_whole_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    // Qt 6.4's commit renames the temporary file even when its last bytes never reached the
    // disk, so every step is checked before it, and the commit is left only the rename.
    const auto give_up = [&file](const QString& reason) {
        file.cancelWriting();
        return std::optional<QString>(reason);
    };
    if (!Write_all(file, bytes) || !file.flush()) return give_up(file.errorString());
    if (file.size() != bytes.size())
        return give_up(QStringLiteral("only %1 of %2 bytes reached the disk")
                           .arg(file.size())
                           .arg(bytes.size()));
    if (const std::optional<QString> reason = Sync(file)) return give_up(*reason);
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

} // namespace rz
