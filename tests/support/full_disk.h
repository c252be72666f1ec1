#pragma once
// A file system that is really full: a small tmpfs of its own on a temporary folder, filled
// until the kernel answers ENOSPC, so that writes fail where they fail on a real disk (often
// only when the buffered bytes are flushed). Mounting needs root, as CI runs; elsewhere
// `why_not` says so and the test skips.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace rz::test {

class Full_disk {
public:
    explicit Full_disk(int size_kb = 64) {
        if (!dir_.isValid()) {
            why_not_ = "no temporary folder: " + dir_.errorString();
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size_kb) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            why_not_ = QStringLiteral("a full file system needs a tmpfs of its own, which this "
                                      "user may not mount (%1); run as root, as CI does")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~Full_disk() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    Full_disk(const Full_disk&) = delete;
    Full_disk& operator=(const Full_disk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why_not() const { return why_not_; }
    QString path() const { return dir_.path(); }
    QString file_path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Takes what is left with a file of its own but `room` bytes (rounded to the page);
    // with no room, writes until the kernel refuses for want of space. False when it could
    // not be made so.
    bool fill(qint64 room = 0) {
        QFile filler(file_path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray page(4096, 'x');
        while (room == 0 || free_bytes() >= room + page.size())
            if (filler.write(page) != page.size()) return room == 0 && free_bytes() == 0;
        return true;
    }

    qint64 free_bytes() const {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(dir_.path()).constData(), &disk) != 0) return -1;
        return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_not_;
};

} // namespace rz::test
