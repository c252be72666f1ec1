/*
 * Composes the text of backup.txt: a date line, a program line, one line per result, then one line
 * per address the job never reached.
 */
#include "bus/backup_log.h"

#include "bus/address_list.h"

namespace rz {

std::string Compose_backup_log(const QDateTime& when, const std::string& program_version,
                               const std::vector<Instrument_result>& results,
                               const std::vector<int>& not_done) {
    // Pinning the current offset makes the ISO date carry its offset from UTC explicitly.
    const QDateTime with_offset = when.toOffsetFromUtc(when.offsetFromUtc());
    std::string text = "date\t" + with_offset.toString(Qt::ISODate).toStdString() + "\r\n";
    text += "program\traduzeze " + program_version + "\r\n";
    // A missing version is written as "-"; the last column is "ok" or the result's problem.
    for (const Instrument_result& result : results)
        text += Backup_file_name(result.address) + '\t' + result.version.value_or("-") + '\t' +
                (result.ok() ? std::string("ok") : result.problem) + "\r\n";
    for (int address : not_done)
        text += Backup_file_name(address) + "\t-\tnot backed up: the job ended first\r\n";
    return text;
}

} // namespace rz
