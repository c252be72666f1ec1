#include "settings_location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "link/port_names.h"
#include "settings/settings_files.h"

namespace rz {

namespace {

// Creates the folder with its parents when missing; QDir::mkpath would not say why it failed.
Folder_check Make_folder(const QString& folder, const Write_probe& probe) {
    if (folder.isEmpty()) return {false, QStringLiteral("the system names no such folder")};
    std::error_code error;
#ifdef Q_OS_WIN
    // In the system's own UTF-16: a user's name outside the ANSI code page stays whole.
    std::filesystem::create_directories(folder.toStdWString(), error);
#else
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
#endif
    if (error) return {false, QString::fromLocal8Bit(error.message())};
    return probe(folder);
}

bool Take_folder(Settings_location& location, Settings_kind kind, const QString& folder,
                 const Write_probe& probe) {
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    const Folder_check check = Make_folder(folder.isEmpty() ? folder : absolute, probe);
    if (!check.ok) {
        location.failed_folder = folder.isEmpty() ? folder : absolute;
        location.reason = check.reason;
        return false;
    }
    location.kind = kind;
    location.folder = absolute;
    return true;
}

// A private folder for this run only, so that the options and the ticks still work and no
// write fails again and again; it is removed when the program ends.
void Open_session(Settings_location& location) {
    location.kind = Settings_kind::Session;
    location.session = std::make_shared<QTemporaryDir>(QDir::tempPath() + "/raduzeze-XXXXXX");
    location.folder = location.session->isValid() ? location.session->path() : QString();
}

void Copy_one(Settings_location& location, const QString& from, const QString& to,
              const char* name) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        location.seed_errors
            << QStringLiteral("Cannot read %1: %2").arg(from, source.errorString());
        return;
    }
    const QByteArray bytes = source.read(Settings_read_limit);
    // Through QSaveFile, like every other settings write: never half a file.
    const Write_result written = Write_settings_file(to, bytes.toStdString());
    if (written)
        location.seeded << QString::fromLatin1(name);
    else
        location.seed_errors << written.error;
}

// Only files the folder lacks are copied: the user's own settings always win.
void Seed(Settings_location& location, const QString& program_folder) {
    if (location.folder.isEmpty()) return;
    for (const char* name : {Prog_ini_name, Strum_ini_name, Ports_ini_name}) {
        const QString from = QDir(program_folder).filePath(QString::fromLatin1(name));
        const QString to = QDir(location.folder).filePath(QString::fromLatin1(name));
        if (QFileInfo(from).isFile() && !QFileInfo::exists(to)) Copy_one(location, from, to, name);
    }
}

} // namespace

bool Is_installed_layout(const QString& program_folder) {
#ifdef Q_OS_WIN
    // Only the installer puts it there; a portable copy of the program has none.
    return QFileInfo(QDir(program_folder).filePath(QString::fromLatin1(Windows_uninstaller_name)))
        .isFile();
#else
    // The menu entry, not the manual or the documentation: minimal systems leave those out
    // of /usr/share, but every install and unpacking of the package carries it.
    const QDir bin(program_folder);
    return bin.dirName() == QStringLiteral("bin") &&
           QFileInfo(bin.filePath(QStringLiteral("../share/applications/raduzeze.desktop")))
               .isFile();
#endif
}

QString User_settings_folder() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
#endif
}

// Permission bits answer wrongly for root, for ACLs, for a read-only mount and on Windows'
// Program Files; creating a file is the only answer that holds everywhere.
Folder_check Try_writing_in(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".raduzeze-XXXXXX")));
    if (probe.open()) return {true, {}};
    return {false, probe.errorString()};
}

Settings_location Locate_settings(const Settings_places& places, const Write_probe& probe) {
    Settings_location location;
    if (!places.chosen_folder.isEmpty()) {
        // Not seeded: on a PC with several buses the files beside the program belong to
        // another one.
        if (!Take_folder(location, Settings_kind::Chosen, places.chosen_folder, probe))
            Open_session(location);
        return location;
    }
    if (!places.installed && probe(places.program_folder).ok) {
        location.folder = places.program_folder;
        return location;
    }
    if (!Take_folder(location, Settings_kind::Per_user, places.user_folder, probe))
        Open_session(location);
    Seed(location, places.program_folder);
    return location;
}

} // namespace rz
