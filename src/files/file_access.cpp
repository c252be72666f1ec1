#include "file_access.h"

#include <QFile>

#include "settings/whole_file.h"

namespace rz {

File_read Read_file_limited(const std::string& name, std::int64_t limit) {
    File_read read;
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString().toStdString();
        return read;
    }
    read.opened = true;
    // Read one byte past the limit rather than trust the size: a pipe or a file still
    // growing tells no size.
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        read.too_long = true;
        return read;
    }
    read.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return read;
}

std::optional<std::string> Write_file_whole(const std::string& name, const std::string& bytes) {
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (const std::optional<QString> reason = Write_whole_file(QString::fromStdString(name), data))
        return reason->toStdString();
    return std::nullopt;
}

} // namespace rz
