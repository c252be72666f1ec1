#include "bus/weight_recording.h"

#include <algorithm>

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

std::optional<std::string> Cell_state(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty() || Is_number(trimmed)) return std::nullopt;
    return std::string(trimmed);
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

bool Weight_recording::start(const QString& path, std::vector<int> addresses, QString* error) {
    stop();
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = file_.errorString();
        return false;
    }
    addresses_ = std::move(addresses);
    if (write(Csv_header(addresses_), error)) return true;
    stop();
    return false;
}

bool Weight_recording::record(const QDateTime& when, const std::vector<Pass_cell>& cells,
                              QString* error) {
    if (!active()) return false;
    return write(Csv_row(when, addresses_, cells), error);
}

bool Weight_recording::write(const std::string& text, QString* error) {
    const auto size = static_cast<qint64>(text.size());
    if (file_.write(text.data(), size) == size && file_.flush()) return true;
    if (error) *error = file_.errorString();
    return false;
}

void Weight_recording::stop() {
    if (file_.isOpen()) file_.close();
    addresses_.clear();
}

} // namespace rz
