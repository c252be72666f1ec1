/*
 * Turns journal lines into CSV text and back, and reads the monthly files. Journal_csv_line quotes
 * fields only where needed and ends each line in CR LF. Read_journal splits a file into lines with
 * Csv_lines, which keeps a quoted line end inside its field. Parse_journal_line then splits fields
 * with Csv_fields and rejects any line that lacks exactly nine fields or has a bad time, address
 * or register.
 */
#include "settings/journal_file.h"

#include <QDir>
#include <QFile>

namespace rz {

namespace {

const QString Time_format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
constexpr int Journal_columns = 9;

QByteArray Csv_field(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
        !bytes.contains('\r'))
        return bytes;
    // Each quote is doubled and the field is wrapped in quotes: a"b is written as "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// The fields of one CSV line; none when a quote is left open.
std::optional<QStringList> Csv_fields(const QString& text) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            // A quote outside quotes opens quoting even in the middle of a field, and the quote
            // itself is not kept.
            quoted = true;
        } else if (c == ',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    fields << field;
    return fields;
}

// Whole lines of a file: a quoted line end stays inside its field.
QStringList Csv_lines(const QString& text) {
    QStringList lines;
    QString line;
    bool quoted = false;
    for (const QChar c : text) {
        // Toggling on every quote stays in step with Csv_fields: a doubled quote toggles twice and
        // leaves the state as it was.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) {
            // Empty lines are not kept. Neither is the LF of a CR LF pair, since the CR has
            // already ended the line.
            if (!line.isEmpty()) lines << line;
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

} // namespace

QString Journal_file_name(const QDate& day) {
    return QStringLiteral("journal-%1.csv").arg(day.toString(QStringLiteral("yyyy-MM")));
}

QByteArray Journal_csv_line(const Journal_line& line) {
    const QStringList fields{line.time.toString(Time_format),
                             QString::number(line.address),
                             line.source,
                             line.group,
                             QStringLiteral("0x") +
                                 QStringLiteral("%1").arg(line.reg, 4, 16, QChar('0')).toUpper(),
                             line.frame,
                             line.before,
                             line.after,
                             line.outcome};
    QByteArray bytes;
    for (const QString& field : fields) {
        if (!bytes.isEmpty()) bytes += ',';
        bytes += Csv_field(field);
    }
    return bytes + "\r\n";
}

std::optional<Journal_line> Parse_journal_line(const QString& text) {
    const std::optional<QStringList> fields = Csv_fields(text);
    // The header line also has nine fields. It is rejected below because its first field does not
    // parse as a valid time.
    if (!fields || fields->size() != Journal_columns) return std::nullopt;
    Journal_line line;
    line.time = QDateTime::fromString(fields->at(0), Time_format);
    bool address_ok = false;
    bool register_ok = false;
    line.address = fields->at(1).toInt(&address_ok);
    QString reg = fields->at(4);
    // The 0x prefix is stripped in either case, so a register is read with or without it.
    if (reg.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) reg = reg.mid(2);
    line.reg = reg.toInt(&register_ok, 16);
    if (!line.time.isValid() || !address_ok || !register_ok) return std::nullopt;
    line.source = fields->at(2);
    line.group = fields->at(3);
    line.frame = fields->at(5);
    line.before = fields->at(6);
    line.after = fields->at(7);
    line.outcome = fields->at(8);
    return line;
}

std::vector<Journal_line> Read_journal(const QString& folder, const QDate& first,
                                       const QDate& last) {
    std::vector<Journal_line> lines;
    // Counting from day 1 of first's month visits each month's file once. Whole-day bounds are
    // applied per line below.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        QFile file(QDir(folder).filePath(Journal_file_name(month)));
        // A month whose file is missing or cannot be opened adds nothing.
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QString& text : Csv_lines(QString::fromUtf8(file.readAll()))) {
            const std::optional<Journal_line> line = Parse_journal_line(text);
            if (line && line->time.date() >= first && line->time.date() <= last)
                lines.push_back(*line);
        }
    }
    return lines;
}

QByteArray Journal_csv(const std::vector<Journal_line>& lines) {
    // The header is written even when there are no lines.
    QByteArray bytes = QByteArray(Journal_header) + "\r\n";
    for (const Journal_line& line : lines)
        bytes += Journal_csv_line(line);
    return bytes;
}

} // namespace rz
