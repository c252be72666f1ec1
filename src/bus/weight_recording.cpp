#include "bus/weight_recording.h"

#include <QFileInfo>
#include <algorithm>

#include "settings/whole_file.h"

namespace rz {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool Is_number(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

} // namespace

std::optional<std::string> Cell_weight(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (!Is_number(trimmed)) return std::nullopt;
    return std::string(trimmed);
}

// Without its spaces (" O - L " is "O-L"), so that the state column splits at its spaces into
// ADDRESS:STATE entries.
std::optional<std::string> Cell_state(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || Is_number(trimmed)) return std::nullopt;
    std::string state(trimmed);
    std::erase(state, ' ');
    return state;
}

std::string Csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Csv_header(const std::vector<int>& addresses) {
    std::string header = "time";
    for (int address : addresses)
        header += ",addr" + std::to_string(address);
    return header + ",state\r\n";
}

std::string Csv_row(const QDateTime& when, const std::vector<int>& addresses,
                    const std::vector<Pass_cell>& cells) {
    const QDateTime with_offset = when.toOffsetFromUtc(when.offsetFromUtc());
    std::string row = with_offset.toString(Qt::ISODateWithMs).toStdString();
    std::string states;
    for (int address : addresses) {
        const auto cell = std::find_if(cells.begin(), cells.end(), [address](const Pass_cell& c) {
            return c.address == address;
        });
        const std::string_view text = cell == cells.end() ? std::string_view() : cell->text;
        row += ',' + Csv_field(Cell_weight(text).value_or(""));
        if (const auto state = Cell_state(text)) {
            if (!states.empty()) states += ' ';
            states += std::to_string(address) + ':' + *state;
        }
    }
    return row + ',' + Csv_field(states) + "\r\n";
}

// The header goes in whole before the earlier file of that name is replaced; the rows are
// then appended to the new file.
bool Weight_recording::start(const QString& path, std::vector<int> addresses, QString* error) {
    stop();
    const std::string header = Csv_header(addresses);
    if (const std::optional<QString> reason =
            Write_whole_file(path, QByteArray(header.data(), qsizetype(header.size())))) {
        if (error) *error = *reason;
        return false;
    }
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error) *error = file_.errorString();
        return false;
    }
    addresses_ = std::move(addresses);
    return true;
}

bool Weight_recording::record(const QDateTime& when, const std::vector<Pass_cell>& cells,
                              QString* error) {
    if (!active()) return false;
    // Rows written into a file that was deleted or replaced would reach no one.
    const QFileInfo named(file_.fileName());
    if (!named.exists() || named.size() != file_.size()) {
        if (error) *error = QStringLiteral("the file was deleted or replaced");
        return false;
    }
    return write(Csv_row(when, addresses_, cells), error);
}

// Unbuffered, a row that fits only in part is known at once: it is cut off again, so the file
// ends on a whole row, and the write that finds no room gives the system's reason.
bool Weight_recording::write(const std::string& text, QString* error) {
    const qint64 before = file_.size();
    const auto size = static_cast<qint64>(text.size());
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file_.write(text.data() + done, size - done);
        if (written <= 0) break;
        done += written;
    }
    if (done == size) return true;
    if (error) *error = file_.errorString();
    file_.resize(before);
    return false;
}

void Weight_recording::stop() {
    if (file_.isOpen()) file_.close();
    addresses_.clear();
}

} // namespace rz
