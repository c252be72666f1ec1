#pragma once
// Every file the program writes goes through here: the new bytes go into a temporary file
// beside the target, and only once they are known to be on the disk, every one of them, does
// that file take the target's place in one rename. Anything less leaves the earlier file as
// it was and gives the system's reason.

#include <QByteArray>
#include <QString>
#include <optional>

namespace rz {

// None when the file now holds `bytes`; the system's reason when it still holds what it held.
std::optional<QString> Write_whole_file(const QString& path, const QByteArray& bytes);

} // namespace rz
