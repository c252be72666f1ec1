#pragma once
// The line's statistics: one row per address with its requests, answers and every
// kind of failure, updated once a pass while the window is shown. Non-modal; "Reset" asks
// for the counts to start again from zero.

#include <QWidget>
#include <vector>

#include "bus/line_statistics.h"
#include "core/language.h"

class QTableWidget;
class QPushButton;

namespace rz {

class Statistics_window : public QWidget {
    Q_OBJECT
public:
    Statistics_window(Language language, QWidget* parent);

    void show_statistics(const Line_statistics& statistics, const std::vector<int>& addresses);

    QTableWidget* table() const { return table_; }
    QPushButton* reset_button() const { return reset_; }

signals:
    void reset_requested();
    // Shown or hidden: the counts are sent only while someone looks at them.
    void watched(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fit_columns();

    bool fitted_ = false;
    QTableWidget* table_ = nullptr;
    QPushButton* reset_ = nullptr;
};

// The rows to show: the ticked addresses, and the others that have counts.
std::vector<int> Statistics_rows(const Line_statistics& statistics, const std::vector<int>& ticked);

// The texts of one row: address, requests, answered, time-outs, the four bad replies, failure
// rate, last and highest response time, last failure (local time).
std::vector<QString> Statistics_row(int address, const Address_statistics& s);

} // namespace rz
