#pragma once
// backup.txt, beside the setup files of a backup: when it was made, by which version of the
// program, and one line per address with its file, the instrument's software version and
// "ok" or the reason it failed. UTF-8, TAB between the columns, CR LF as the setup files.

#include <QDateTime>
#include <string>
#include <vector>

#include "bus/bus_job.h"

namespace rz {

inline constexpr char Backup_log_name[] = "backup.txt";

std::string Compose_backup_log(const QDateTime& when, const std::string& program_version,
                               const std::vector<Instrument_result>& results,
                               const std::vector<int>& not_done);

} // namespace rz
