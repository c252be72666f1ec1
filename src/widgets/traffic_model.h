#pragma once
// The frames the traffic window keeps, as a table: the newest last, the oldest dropped past a
// limit. Each frame's texts are made once, when it comes in, so that painting and filtering
// ten thousand rows does not decode them again on every look.

#include <QAbstractTableModel>
#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/language.h"
#include "link/line_tap.h"

namespace rz {

class Traffic_model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Direction, Address, Function, Frame, Mark, Column_count };

    // Times are shown from `origin` on; a frame from before it shows a negative time.
    Traffic_model(std::size_t limit, std::chrono::steady_clock::time_point origin,
                  Language language, QObject* parent = nullptr);

    // The frames in the order they came, after those already kept.
    void append(const std::vector<Tapped_frame>& frames);
    std::size_t kept() const { return rows_.size(); }
    // The tap's number of the newest frame kept; 0 before the first.
    std::uint64_t last_number() const { return last_number_; }

    // One kept frame as a line of the saved file, tab-separated, without the line end.
    QString file_line(std::size_t row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        qint64 ms = 0;
        qint64 clock_ms = 0; // since the epoch
        QString direction;
        QString address;
        QString function;
        QString frame;
        QString mark;
    };

    Row make_row(const Tapped_frame& frame);
    QString mark_text(const Tapped_frame& frame) const;

    const std::size_t limit_;
    const std::chrono::steady_clock::time_point origin_;
    const Language language_;
    std::deque<Row> rows_;
    std::uint64_t last_number_ = 0;
    // The address of the last request: a reply that never came (a time-out, nothing or a
    // fragment on the line) is shown under the address it was asked of.
    QString last_request_address_;
};

} // namespace rz
