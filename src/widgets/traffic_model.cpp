/*
 * Turns the tap's frames into table rows for views and for the saved file. append drops the oldest
 * rows past the limit and builds new ones through make_row, which fixes the language-free texts
 * once and carries the last request's address to a later time-out. Direction, mark and captions
 * are looked up in the current language on each read, so set_language only signals that everything
 * changed. Frames must come in the tap's order, as that carry-over depends on it.
 */
#include "widgets/traffic_model.h"

#include <QDateTime>
#include <QStringList>

#include "widgets/frame_text.h"
#include "widgets/ui_text.h"

namespace rz {
namespace {

// Mark and any other section number fall to the default key.
const char* Header_key(int column) {
    switch (column) {
    case Traffic_model::Time:
        return "Traffic.col.time";
    case Traffic_model::Direction:
        return "Traffic.col.direction";
    case Traffic_model::Address:
        return "Traffic.col.address";
    case Traffic_model::Function:
        return "Traffic.col.function";
    case Traffic_model::Frame:
        return "Traffic.col.frame";
    default:
        return "Traffic.col.mark";
    }
}

const char* Mark_key(Frame_mark mark) {
    switch (mark) {
    case Frame_mark::Timeout:
        return "Traffic.mark.timeout";
    case Frame_mark::Refused:
        return "Traffic.mark.refused";
    case Frame_mark::Passed_over:
        return "Traffic.mark.passed_over";
    case Frame_mark::Not_sent:
        return "Traffic.mark.not_sent";
    default:
        return nullptr;
    }
}

// The tap's reason comes from the program itself, but it still goes into a table cell and a
// tab-separated file: nothing in it may end a line or a field.
QString One_line(const std::string& text) {
    QString line = QString::fromStdString(text);
    // Tabs, line feeds and other control characters each become one space, so the length stays the
    // same.
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return line;
}

QString Two_digits_hex(std::optional<int> value) {
    // A function code of 3 gives "03", 171 gives "AB"; no code gives an empty cell.
    return value ? QStringLiteral("%1").arg(*value, 2, 16, QLatin1Char('0')).toUpper() : QString();
}

// What the user reads in the time's tooltip: the wall clock, to the millisecond.
QString Clock_tooltip(qint64 clock_ms) {
    return QDateTime::fromMSecsSinceEpoch(clock_ms).toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// In the file the clock carries its offset from UTC, so that a file read elsewhere or after a
// change of summer time still says when the frame went.
QString Clock_iso(qint64 clock_ms) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(clock_ms);
    // The local time is given a fixed offset equal to its own, so the same instant is written with
    // that offset: two hours east of UTC ends in +02:00.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace

Traffic_model::Traffic_model(std::size_t limit, std::chrono::steady_clock::time_point origin,
                             std::uint64_t first_after, Language language, QObject* parent)
    : QAbstractTableModel(parent), limit_(limit), origin_(origin), language_(language),
      last_number_(first_after) {}

void Traffic_model::set_language(Language language) {
    if (language == language_) return;
    language_ = language;
    // The rows keep no language-bound text, so announcing every header and cell as changed is
    // enough for views to fetch them again.
    emit headerDataChanged(Qt::Horizontal, 0, Column_count - 1);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, Column_count - 1));
}

void Traffic_model::append(const std::vector<Tapped_frame>& frames) {
    if (frames.empty()) return;
    // Taken from the whole batch, kept or not, so last_number() moves past frames too many to
    // keep.
    last_number_ = frames.back().number;
    // Of a batch larger than what is kept, only its last frames would stay.
    const std::size_t taken = std::min(frames.size(), limit_);
    const auto first = frames.end() - static_cast<std::ptrdiff_t>(taken);
    // E.g. limit 10000, 9990 kept, a batch of 30: dropped 20, and the new rows land at 9970 to
    // 9999; a batch of 25 on a limit of 10 keeps only its last 10.
    const std::size_t dropped = rows_.size() + taken > limit_ ? rows_.size() + taken - limit_ : 0;
    if (dropped > 0) {
        beginRemoveRows({}, 0, static_cast<int>(dropped) - 1);
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(dropped));
        endRemoveRows();
    }
    // Only a limit of 0 gets here with nothing to insert.
    if (taken == 0) return;
    const int at = static_cast<int>(rows_.size());
    beginInsertRows({}, at, at + static_cast<int>(taken) - 1);
    for (auto frame = first; frame != frames.end(); ++frame)
        rows_.push_back(make_row(*frame));
    endInsertRows();
}

Traffic_model::Row Traffic_model::make_row(const Tapped_frame& frame) {
    using std::chrono::milliseconds;
    Row row;
    // floor rounds towards earlier times, so a frame 1.5 ms before the origin shows -2.
    row.ms = std::chrono::floor<milliseconds>(frame.at - origin_).count();
    row.clock_ms = std::chrono::floor<milliseconds>(frame.clock.time_since_epoch()).count();
    row.direction = frame.direction;
    const auto address = Frame_address(frame.bytes);
    if (address) row.address = QString::number(*address);
    // Every request, with or without an address, replaces the remembered address, so a time-out
    // after an unreadable request gets an empty one.
    if (frame.direction == Frame_direction::Tx)
        last_request_address_ = row.address;
    else if (frame.mark == Frame_mark::Timeout && !address)
        row.address = last_request_address_;
    row.function = Two_digits_hex(Frame_function(frame.bytes));
    row.frame = QString::fromLatin1(Frame_text(frame.bytes));
    row.mark = frame.mark;
    const bool has_reason =
        frame.mark == Frame_mark::Refused || frame.mark == Frame_mark::Passed_over;
    // Only refusals and passings-over carry the tap's reason; for other marks why stays empty.
    if (has_reason) row.why = One_line(frame.why);
    return row;
}

QString Traffic_model::direction_text(const Row& row) const {
    return Ui_text(row.direction == Frame_direction::Tx ? "Traffic.tx" : "Traffic.rx", language_);
}

QString Traffic_model::mark_text(const Row& row) const {
    const char* key = Mark_key(row.mark);
    if (key == nullptr) return {};
    const QString mark = Ui_text(key, language_);
    // E.g. a refusal with the reason "wrong length" reads as the refused text, a colon and the
    // reason.
    if (row.why.isEmpty()) return mark;
    return mark + QStringLiteral(": ") + row.why;
}

QString Traffic_model::file_line(std::size_t index) const {
    const Row& row = rows_.at(index);
    const QLatin1Char tab('\t');
    // Seven fields: the view's six plus the clock after the time, in the order file_header names
    // them.
    return QString::number(row.ms) + tab + Clock_iso(row.clock_ms) + tab + direction_text(row) +
           tab + row.address + tab + row.function + tab + row.frame + tab + mark_text(row);
}

// The view's captions, with the clock where the file has it after the time.
QString Traffic_model::file_header() const {
    QStringList captions;
    for (int column = 0; column < Column_count; ++column) {
        captions << Ui_text(Header_key(column), language_);
        // The clock has no column of its own, so its caption goes right after the time's to keep
        // the header and the lines aligned.
        if (column == Time) captions << Ui_text("Traffic.col.clock", language_);
    }
    return captions.join(QLatin1Char('\t'));
}

int Traffic_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int Traffic_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column_count;
}

QVariant Traffic_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole && index.column() == Time) return Clock_tooltip(row.clock_ms);
    if (role == Qt::TextAlignmentRole) {
        // Numbers are right-aligned so their digits line up; text columns stay left.
        const Qt::Alignment across =
            index.column() == Time || index.column() == Address ? Qt::AlignRight : Qt::AlignLeft;
        return (across | Qt::AlignVCenter).toInt();
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case Time:
        return QString::number(row.ms);
    case Direction:
        return direction_text(row);
    case Address:
        return row.address;
    case Function:
        return row.function;
    case Frame:
        return row.frame;
    case Mark:
        return mark_text(row);
    default:
        return {};
    }
}

QVariant Traffic_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Ui_text(Header_key(section), language_);
}

} // namespace rz
