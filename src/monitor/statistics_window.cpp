/*
 * Shows per-address counts of the line in a non-modal window. Statistics_rows chooses which
 * addresses get a row, Statistics_row turns one address's counts into the cell texts in
 * Column_keys order, and show_statistics writes those texts into the table, creating each cell's
 * item only the first time it is needed. The window reports whether it is visible through watched,
 * from its show and hide events. Reset only emits reset_requested and leaves the counts to their
 * holder. fitted_ lets the window widen itself at most once.
 */
#include "monitor/statistics_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/ui_text.h"

namespace rz {

namespace {

// Headers and cells pair by index: Statistics_row must return its texts in this order and exactly
// Columns of them, or texts[column] in show_statistics reads past its end.
constexpr const char* Column_keys[] = {
    "Stats.address",      "Stats.requests",  "Stats.answered",     "Stats.timeouts",
    "Stats.bad_lrc",      "Stats.malformed", "Stats.wrong_length", "Stats.exceptions",
    "Stats.failure_rate", "Stats.last_ms",   "Stats.highest_ms",   "Stats.last_failure"};
constexpr int Columns = static_cast<int>(std::size(Column_keys));

// Empty when no time has been measured yet; otherwise one decimal, so 12.34 becomes "12.3".
QString Milliseconds(const std::optional<double>& ms) {
    return ms ? QString::number(*ms, 'f', 1) : QString();
}

} // namespace

// The ticked addresses, and those unticked since that still have counts: what happened to an
// instrument does not vanish with its tick, only with a reset.
std::vector<int> Statistics_rows(const Line_statistics& statistics,
                                 const std::vector<int>& ticked) {
    // Rows come in ascending address order. An address appears once even if ticked lists it twice,
    // and entries of ticked outside 1 to Bus_size are never shown.
    std::vector<int> rows;
    for (int address = 1; address <= Bus_size; ++address)
        if (statistics.of(address).requests > 0 ||
            std::find(ticked.begin(), ticked.end(), address) != ticked.end())
            rows.push_back(address);
    return rows;
}

std::vector<QString> Statistics_row(int address, const Address_statistics& s) {
    QString failure;
    // The failure's time point is turned into milliseconds since the epoch and shown in local
    // time; with no failure yet, the cell stays empty.
    if (s.last_failure)
        failure =
            QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               s.last_failure->time_since_epoch())
                                               .count())
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {QString::number(address),
            QString::number(s.requests),
            QString::number(s.answered),
            QString::number(s.timeouts),
            QString::number(s.bad_lrc),
            QString::number(s.malformed),
            QString::number(s.wrong_length),
            QString::number(s.exceptions),
            QString::number(s.failure_rate(), 'f', 1),
            Milliseconds(s.last_ms),
            Milliseconds(s.highest_ms),
            failure};
}

Statistics_window::Statistics_window(Language language, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("line_statistics_window"));
    setWindowTitle(Ui_text("Stats.title", language));
    setAccessibleName(Ui_text("Stats.title", language));
    auto* layout = new QVBoxLayout(this);

    // Starts with no rows; show_statistics sets the count on each pass.
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("statistics_table"));
    table_->setAccessibleName(Ui_text("Stats.title", language));
    QStringList headers;
    for (const char* key : Column_keys)
        headers << Ui_text(key, language);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(table_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    reset_ = new QPushButton(Ui_text("Stats.reset", language), this);
    reset_->setObjectName(QStringLiteral("statistics_reset"));
    reset_->setAccessibleName(Spoken(Ui_text("Stats.reset", language)));
    // The window does not clear its own table; the counts after a reset appear with the next
    // show_statistics.
    connect(reset_, &QPushButton::clicked, this, &Statistics_window::reset_requested);
    buttons->addWidget(reset_);
    auto* close = new QPushButton(Ui_text("Stats.close", language), this);
    close->setObjectName(QStringLiteral("statistics_close"));
    close->setAccessibleName(Spoken(Ui_text("Stats.close", language)));
    // Closing hides the window, which reaches hideEvent and so emits watched(false).
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(960, 360);
}

// Only the cells whose text changed are repainted; the columns are fitted to their texts when
// rows come or go, not on every pass, which would measure every cell again each time.
void Statistics_window::show_statistics(const Line_statistics& statistics,
                                        const std::vector<int>& addresses) {
    // Compared before setRowCount changes the count. For example, three rows shown and four
    // addresses given means the columns are fitted again; the same count with other addresses
    // keeps the widths.
    const bool rows_changed = table_->rowCount() != static_cast<int>(addresses.size());
    table_->setRowCount(static_cast<int>(addresses.size()));
    for (int row = 0; row < static_cast<int>(addresses.size()); ++row) {
        const int address = addresses[static_cast<std::size_t>(row)];
        const std::vector<QString> texts = Statistics_row(address, statistics.of(address));
        for (int column = 0; column < Columns; ++column) {
            QTableWidgetItem* item = table_->item(row, column);
            // Alignment is set only when an item is made: counts and times right-aligned, the last
            // column, a date, left-aligned.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == Columns - 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(row, column, item);
            }
            item->setText(texts[static_cast<std::size_t>(column)]);
        }
    }
    if (rows_changed) fit_columns();
}

// Each column as wide as its header and its texts; the time of the last failure as wide as a
// time, though none has come yet. The window grows to show them all, once.
void Statistics_window::fit_columns() {
    table_->resizeColumnsToContents();
    // The width of a sample timestamp plus 16 pixels, so the last column does not jump wider when
    // the first failure arrives.
    const int time_width =
        table_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16;
    const int last = Columns - 1;
    table_->setColumnWidth(last, std::max(table_->columnWidth(last), time_width));
    // After the first fit, the window keeps whatever size the user gave it.
    if (fitted_) return;
    fitted_ = true;
    // Column widths plus the frame on both sides, the vertical scroll bar and the layout margins.
    // For example, 900 + 2×1 + 16 + 9 + 9 = 936.
    const int wanted = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                       table_->verticalScrollBar()->sizeHint().width() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // The window only grows here, never shrinks.
    if (wanted > width()) resize(wanted, height());
}

void Statistics_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Emitted after the base handling on every show, so the counts are sent again whenever the
    // window reappears.
    emit watched(true);
}

void Statistics_window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit watched(false);
}

} // namespace rz
