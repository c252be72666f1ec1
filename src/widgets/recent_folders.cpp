#include "recent_folders.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace rz {

namespace {

constexpr std::size_t Kind_count = 6;

// The dialogs all run on the window's thread.
std::array<QString, Kind_count>& Folders() {
    static std::array<QString, Kind_count> folders;
    return folders;
}

QString& Folder_of(File_kind kind) {
    return Folders()[static_cast<std::size_t>(kind)];
}

} // namespace

QString Start_folder(File_kind kind) {
    const QString& folder = Folder_of(kind);
    // A folder removed since (a USB stick taken out) would open the dialog nowhere.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QDir::homePath();
    return folder;
}

void Remember_folder(File_kind kind, const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo chosen(path);
    Folder_of(kind) =
        kind == File_kind::Backup_folder ? chosen.absoluteFilePath() : chosen.absolutePath();
}

} // namespace rz
