#include "bus/backup_folder.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>

#include "bus/address_list.h"
#include "bus/backup_log.h"
#include "bus/setup_file_check.h"
#include "files/file_access.h"

namespace rz {

std::optional<Loaded_setup_file> Read_checked_setup_file(const QString& path, QString* refused) {
    const File_read read = Read_file_limited(path.toStdString(), Setup_file_size_limit);
    if (!read.opened) {
        *refused = "cannot read " + path + ": " + QString::fromStdString(read.error);
        return std::nullopt;
    }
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
    const QDir folder(dir);
    for (const QString& name : folder.entryList({"addr*.stp"}, QDir::Files))
        if (const int address = Address_of_backup_file(name.toStdString()))
            paths[address] = folder.filePath(name);
    for (int address : addresses)
        if (!paths.contains(address))
            return {{}, "no " + QString::fromStdString(Backup_file_name(address)) + " in " + dir};
    if (!addresses.empty())
        std::erase_if(paths, [&addresses](const auto& entry) {
            return std::find(addresses.begin(), addresses.end(), entry.first) == addresses.end();
        });
    if (paths.empty()) return {{}, "no setup file addr01.stp ... addr32.stp in " + dir};
    Folder_files read;
    for (const auto& [address, path] : paths) {
        std::optional<Loaded_setup_file> file = Read_checked_setup_file(path, &read.refused);
        if (!file) return {{}, read.refused};
        read.files[address] = std::move(*file);
    }
    return read;
}

std::optional<QString> Write_backup_log(const Bus_job& job, const QString& program_version) {
    const std::string log = Compose_backup_log(
        QDateTime::currentDateTime(), program_version.toStdString(), job.results(), job.not_done());
    const QString path =
        QDir(QString::fromStdString(job.plan().folder)).filePath(QString(Backup_log_name));
    if (const auto error = Write_file_whole(path.toStdString(), log))
        return "cannot write " + path + ": " + QString::fromStdString(*error);
    return std::nullopt;
}

} // namespace rz
