#pragma once
// Recording the polled weights to a CSV file: one row a pass, the time, one column per
// ticked address with the weight as the monitor shows it (a plain number with the
// instrument's decimals, empty when there is none), and a last column naming the addresses
// whose cell shows a state instead ("4:O-L 7:ERROR": ADDRESS:STATE entries split by single
// spaces, the state without its spaces). UTF-8, comma-separated, RFC 4180 quoting, a header
// line. Each row is on the disk's way as it is written (no buffer), so a crash or a pulled
// plug loses at most the pass in hand, and a full disk leaves the file ending on a whole row.

#include <QDateTime>
#include <QFile>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace rz {

// A cell of the monitor after a pass: its address and the text it shows.
struct Pass_cell {
    int address = 0;
    std::string text;
    bool operator==(const Pass_cell&) const = default;
};

// The weight a cell shows, as a plain number ("61.70", "-20"); none for a state text or an
// empty cell.
std::optional<std::string> Cell_weight(std::string_view text);
// The state a cell shows instead of a weight ("O-L", "ERROR"); none for a weight or an empty
// cell.
std::optional<std::string> Cell_state(std::string_view text);

// A field as RFC 4180 wants it: quoted, quotes doubled, when it holds a comma, a quote or a
// line end.
std::string Csv_field(std::string_view text);
std::string Csv_header(const std::vector<int>& addresses);
// The time in ISO 8601 with milliseconds and the offset from UTC ("2026-12-13T08:15:02.125+01:00").
std::string Csv_row(const QDateTime& when, const std::vector<int>& addresses,
                    const std::vector<Pass_cell>& cells);

class Weight_recording {
public:
    // A new file with its header, replacing one there only once the header is written whole;
    // false, with `error` the system's reason, when it cannot be written (an earlier file
    // stays as it was).
    bool start(const QString& path, std::vector<int> addresses, QString* error);
    // One row; false, with the reason, when it could not be written whole (the file keeps the
    // rows before it and no part of this one) or the file was deleted or replaced meanwhile.
    bool record(const QDateTime& when, const std::vector<Pass_cell>& cells, QString* error);
    void stop();

    bool active() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    const std::vector<int>& addresses() const { return addresses_; }

private:
    bool write(const std::string& text, QString* error);

    QFile file_;
    std::vector<int> addresses_;
};

} // namespace rz
