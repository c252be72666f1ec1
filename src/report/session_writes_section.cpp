/*
 * Appends the session's write journal to a composed report: an empty line, a bold heading, an
 * optional note of dropped entries or of no writes, then two entries for each write. Each write's
 * time sits at the left column, and its texts start at Text_column. Long texts wrap at blanks so
 * that they end by the value column.
 */
#include "report/session_writes_section.h"

#include <QString>

#include "core/texts.h"
#include "report/report_composer.h"

namespace rz {

namespace {

constexpr int Time_column = Report_left_column;
constexpr int Text_column = Report_left_column + 10; // after "HH:mm:ss" and two blanks

QString Tr(const char* key, Language language) {
    return QString::fromStdString(Text(key, language));
}

// Lines of at most `width` characters, broken at blanks; a word longer than that stands alone.
QStringList Wrapped(const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        // Example with width 10: the line "aaaa bbbbb" is 10 long, and adding "c" would make 12,
        // so "c" starts a new line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

void Add_text(Report& report, int column, const QString& text, const QString& lead = {}) {
    // The width includes both end columns: from Text_column 17 to column 86 gives 70 characters.
    const QStringList lines = Wrapped(text, Report_value_end_column - column + 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Report_line line{Report_body_size, {}};
        // The time appears only on the first wrapped line of an entry.
        if (i == 0 && !lead.isEmpty()) line.runs.push_back({Time_column, lead.toStdString()});
        line.runs.push_back({column, lines[i].toStdString()});
        report.push_back(std::move(line));
    }
}

QString Write_text(const Journal_line& line, Language language) {
    // The group, when present, comes first, then the register in four uppercase hex digits (26
    // prints as "001A"). An empty before value selects the after-only text.
    QString text = line.group.isEmpty() ? QString() : line.group + QStringLiteral(", ");
    // In hex, as the journal's file and window have it.
    text += Tr("Report.writes_register", language)
                .arg(QStringLiteral("%1").arg(line.reg, 4, 16, QChar('0')).toUpper());
    text += QStringLiteral(": ");
    text += line.before.isEmpty()
                ? Tr("Report.writes_after", language).arg(line.after)
                : Tr("Report.writes_before_after", language).arg(line.before, line.after);
    return text;
}

} // namespace

void Add_session_writes(Report& report, const Session_writes& writes, Language language) {
    report.push_back({Report_body_size, {}});
    report.push_back(
        {Report_body_size, {{Report_left_column, Text("Report.writes_heading", language), true}}});
    if (writes.dropped > 0)
        Add_text(report, Report_left_column,
                 Tr("Report.writes_dropped", language).arg(writes.dropped));
    if (writes.lines.empty())
        Add_text(report, Report_left_column, Tr("Report.writes_none", language));
    for (const Journal_line& line : writes.lines) {
        Add_text(report, Text_column, Write_text(line, language),
                 line.time.toString(QStringLiteral("HH:mm:ss")));
        // The outcome gets its own wrapped lines at the text column, with no time.
        Add_text(report, Text_column, line.outcome);
    }
}

} // namespace rz
