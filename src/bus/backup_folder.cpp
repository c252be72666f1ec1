/*
 * Reads a backup folder for a job: lists its *.stp files, keeps those whose names give an address,
 * narrows them to the addresses asked for, and reads and checks each. The first failure refuses
 * the whole folder. Also dates an existing backup from backup.txt or from its files' times, and
 * writes backup.txt for a finished job into the job's plan folder.
 */
#include "bus/backup_folder.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>

#include "bus/address_list.h"
#include "bus/backup_log.h"
#include "bus/setup_file_check.h"
#include "files/file_access.h"

namespace rz {

// `refused` must point somewhere; it is written only when none is returned.
std::optional<Loaded_setup_file> Read_checked_setup_file(const QString& path, QString* refused) {
    const File_read read = Read_file_limited(path.toStdString(), Setup_file_size_limit);
    if (!read.opened) {
        *refused = "cannot read " + path + ": " + QString::fromStdString(read.error);
        return std::nullopt;
    }
    // A file over the limit is refused as too long before its content is checked, so
    // Setup_file_problem never sees a cut-off file.
    const std::string problem =
        read.too_long ? "it is longer than a setup file can be" : Setup_file_problem(read.bytes);
    if (!problem.empty()) {
        *refused = path + " is not a setup file: " + QString::fromStdString(problem);
        return std::nullopt;
    }
    return Loaded_setup_file{path.toStdString(), read.bytes};
}

Folder_files Read_backup_folder(const QString& dir, const std::vector<int>& addresses) {
    std::map<int, QString> paths;
    Folder_files read;
    const QDir folder(dir);
    // The name filter ignores case: a file that only looks like a backup's is told, not
    // silently left out.
    for (const QString& name : folder.entryList({"*.stp"}, QDir::Files)) {
        // Names giving no address, such as "ADDR02.STP" caught by the case-blind filter, go to
        // ignored.
        if (const int address = Address_of_backup_file(name.toStdString()))
            paths[address] = folder.filePath(name);
        else
            read.ignored.push_back(name);
    }
    // Moving `read` out keeps its ignored list for the caller. Its files are empty at every call:
    // two calls come before any file is read, and the third comes after clearing.
    const auto refuse = [&read](const QString& why) {
        read.refused = why;
        return std::move(read);
    };
    // The first asked-for address without a file refuses the folder.
    for (int address : addresses)
        if (!paths.contains(address))
            return refuse("no " + QString::fromStdString(Backup_file_name(address)) + " in " + dir);
    // An empty address list takes every file found; otherwise the files not asked for are dropped.
    if (!addresses.empty())
        std::erase_if(paths, [&addresses](const auto& entry) {
            return std::find(addresses.begin(), addresses.end(), entry.first) == addresses.end();
        });
    // Empty only when no address was asked for and no name matched.
    if (paths.empty()) return refuse("no setup file addr01.stp ... addr32.stp in " + dir);
    for (const auto& [address, path] : paths) {
        QString refused;
        std::optional<Loaded_setup_file> file = Read_checked_setup_file(path, &refused);
        // Files already read are dropped, so a refused folder carries none.
        if (!file) {
            read.files.clear();
            return refuse(refused);
        }
        read.files[address] = std::move(*file);
    }
    return read;
}

std::optional<QString> Earlier_backup_date(const QString& dir) {
    const QDir folder(dir);
    QFileInfoList files;
    // The filter ignores case; the exact name check keeps only true addrNN.stp files.
    for (const QFileInfo& file : folder.entryInfoList({"addr*.stp"}, QDir::Files))
        if (Address_of_backup_file(file.fileName().toStdString())) files << file;
    const QFileInfo log(folder.filePath(QString(Backup_log_name)));
    // backup.txt, when present, counts as one of the backup's files for the newest-time fallback.
    if (log.isFile()) files.prepend(log);
    if (files.isEmpty()) return std::nullopt;
    // When backup.txt is not a file, the open fails and the file times decide.
    QFile text(log.filePath());
    if (text.open(QIODevice::ReadOnly)) {
        // At most 255 bytes of the first line are read.
        const QString first = QString::fromUtf8(text.readLine(256)).trimmed();
        if (first.startsWith(QLatin1String("date\t"))) {
            const QString date = first.mid(5).trimmed();
            const QDateTime when = QDateTime::fromString(date, Qt::ISODate);
            // A date line Qt reads as ISO is shown to the minute; any other text after "date\t" is
            // returned as written.
            return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : date;
        }
    }
    // Reached with no usable date line, and `files` is not empty here.
    QDateTime newest;
    for (const QFileInfo& file : files)
        newest = std::max(newest, file.lastModified());
    return newest.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

std::optional<QString> Write_backup_log(const Bus_job& job, const QString& program_version) {
    const std::string log = Compose_backup_log(
        QDateTime::currentDateTime(), program_version.toStdString(), job.results(), job.not_done());
    const QString path =
        QDir(QString::fromStdString(job.plan().folder)).filePath(QString(Backup_log_name));
    // The message names the path that failed; none on success.
    if (const auto error = Write_file_whole(path.toStdString(), log))
        return "cannot write " + path + ": " + QString::fromStdString(*error);
    return std::nullopt;
}

} // namespace rz
