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

    // Times are shown from `origin` on; the frames taken are those the tap numbers after
    // `first_after` (the tap's last number when the window opened).
    Traffic_model(std::size_t limit, std::chrono::steady_clock::time_point origin,
                  std::uint64_t first_after, Language language, QObject* parent = nullptr);

    // The captions, directions and marks in `language`, the frames kept.
    void set_language(Language language);

    // The frames in the order they came, after those already kept.
    void append(const std::vector<Tapped_frame>& frames);
    std::size_t kept() const { return rows_.size(); }
    // The tap's number of the newest frame kept; 0 before the first.
    std::uint64_t last_number() const { return last_number_; }

    // One kept frame as a line of the saved file, tab-separated, without the line end; and
    // the captions of its fields, the same way.
    QString file_line(std::size_t row) const;
    QString file_header() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The texts that do not depend on the language are made once; the direction and the mark
    // are told in the language of the moment.
    struct Row {
        qint64 ms = 0;
        qint64 clock_ms = 0; // since the epoch
        Frame_direction direction = Frame_direction::Tx;
        QString address;
        QString function;
        QString frame;
        Frame_mark mark = Frame_mark::None;
        QString why;
    };

    Row make_row(const Tapped_frame& frame);
    QString direction_text(const Row& row) const;
    QString mark_text(const Row& row) const;

    const std::size_t limit_;
    const std::chrono::steady_clock::time_point origin_;
    Language language_;
    std::deque<Row> rows_;
    std::uint64_t last_number_ = 0;
    // The address of the last request: a reply that never came (a time-out, nothing or a
    // fragment on the line) is shown under the address it was asked of.
    QString last_request_address_;
};

} // namespace rz
