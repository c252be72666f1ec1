#pragma once
// A backup folder as the jobs read and write it: its setup files addr01.stp ... addr32.stp,
// each checked before anything goes on the line, and backup.txt.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bus/bus_job.h"

namespace rz {

// One setup file, read and checked; none, with the reason, when it is refused.
std::optional<Loaded_setup_file> Read_checked_setup_file(const QString& path, QString* refused);

struct Folder_files {
    std::map<int, Loaded_setup_file> files; // by the address in each file's name
    QString refused; // why the folder cannot be used; the files are empty then
    // The other *.stp files (in any case: ADDR02.STP, addr3.stp, addr33.stp), which no job
    // takes; also when the folder is refused.
    std::vector<QString> ignored;
};

// Every addrNN.stp of the folder, or those of the addresses given (each must be there).
Folder_files Read_backup_folder(const QString& dir, const std::vector<int>& addresses);

// When the folder already holds a backup (backup.txt or an addrNN.stp), the date it was made:
// backup.txt's date line ("2026-12-13 09:30"), else its text as written, else the time the
// newest of its files was written; none when the folder holds no backup.
std::optional<QString> Earlier_backup_date(const QString& dir);

// backup.txt of a finished backup; the system's reason when it could not be written.
std::optional<QString> Write_backup_log(const Bus_job& job, const QString& program_version);

} // namespace rz
