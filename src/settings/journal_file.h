#pragma once
// The write journal on disk: one CSV file a month in the settings folder
// (journal-YYYY-MM.csv, UTF-8), one line for every write that was meant for an instrument,
// with what it carried, what the register held before (where that was read) and how it ended.
// A line is written whole or not at all, so a reader never meets half a write.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rz {

inline constexpr char Journal_header[] =
    "time,address,source,group,register,frame,before,after,outcome";

struct Journal_line {
    QDateTime time;
    int address = 0;
    QString source;  // the window, job or command that wrote: "setup window", "restore", ...
    QString group;   // the parameter group, or what the register is ("command", "test mode")
    int reg = 0;     // the first register written
    QString frame;   // the request as it went out, without its line end
    QString before;  // the registers' values before, four hex digits each; empty: not read
    QString after;   // the values the frame carries
    QString outcome; // acknowledged, refused ..., given up ..., not sent ...

    bool operator==(const Journal_line&) const = default;
};

// journal-2026-12.csv for any day of December 2026.
QString Journal_file_name(const QDate& day);

// One line of the file, with its line end; fields holding a comma, a quote or a line end
// are quoted.
QByteArray Journal_csv_line(const Journal_line& line);

// A line of the file back, without its line end; none for the header or a line that is not
// one of ours.
std::optional<Journal_line> Parse_journal_line(const QString& text);

// The lines of the months from `first` to `last` (whole days) found in the folder, oldest
// first; months with no file are skipped.
std::vector<Journal_line> Read_journal(const QString& folder, const QDate& first,
                                       const QDate& last);

// The lines as a file of their own, with the header: what an export writes.
QByteArray Journal_csv(const std::vector<Journal_line>& lines);

} // namespace rz
