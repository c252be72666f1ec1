#include "settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/whole_file.h"

namespace rz {

namespace {

// No folder gives no path: QDir("") would be the current directory, wherever that is.
QString Path_in(const QString& folder, const char* name) {
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

struct File_text {
    std::string text;
    bool missing = false;
    QString error;
};

File_text Read_bounded(const QString& path) {
    File_text result;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        result.missing = true;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.read(Settings_read_limit);
    if (file.error() != QFileDevice::NoError)
        result.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
    else
        result.text = bytes.toStdString();
    return result;
}

Write_result Failed(const QString& path, const QString& reason) {
    return {false, QStringLiteral("Cannot write %1: %2").arg(path, reason)};
}

} // namespace

QString Program_folder() {
    return QCoreApplication::applicationDirPath();
}

Write_result Write_settings_file(const QString& path, const std::string& text) {
    if (path.isEmpty()) return Failed(path, QStringLiteral("there is no settings folder"));
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (const std::optional<QString> reason = Write_whole_file(path, bytes))
        return Failed(path, *reason);
    return {true, {}};
}

Prog_ini_load Load_prog_ini(const QString& folder, const QLocale& system) {
    const QString path = Path_in(folder, Prog_ini_name);
    const File_text file = Read_bounded(path);
    Prog_ini_load load;
    load.read = Parse_prog_ini(file.text);
    load.missing = file.missing;
    load.read_error = file.error;
    // Only a file that is not there is created: one we merely failed to read may be the
    // user's, and overwriting it with defaults would lose it. The first start speaks the
    // user's language when we have it, and English, the wider one, when we do not; from then
    // on the file decides.
    if (file.missing) {
        load.read.settings.Language_flag = system.language() == QLocale::Italian ? 0 : 1;
        load.created = Save_prog_ini(folder, load.read.settings);
    }
    return load;
}

Write_result Save_prog_ini(const QString& folder, const Prog_settings& settings) {
    return Write_settings_file(Path_in(folder, Prog_ini_name), Format_prog_ini(settings));
}

Strum_ini_load Load_strum_ini(const QString& folder) {
    const File_text file = Read_bounded(Path_in(folder, Strum_ini_name));
    Strum_ini_load load;
    load.enabled = Parse_strum_ini(file.text);
    load.missing = file.missing;
    load.read_error = file.error;
    return load;
}

Write_result Save_strum_ini(const QString& folder, const Enabled_addresses& enabled) {
    return Write_settings_file(Path_in(folder, Strum_ini_name), Format_strum_ini(enabled));
}

} // namespace rz
