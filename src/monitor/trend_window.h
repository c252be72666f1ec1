#pragma once
// The weight trend: a line per address the monitor reads, over the last minute, ten minutes
// or hour up to now. Non-modal. The monitor hands it each pass's weights; the chart is drawn
// again at most four times a second while the window is shown, whatever the poll rate, so a
// fast bus does not cost the window its time.

#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bus/trend_series.h"
#include "core/language.h"
#include "core/shared_state.h"

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateTime;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPushButton;
class QScrollArea;
class QTimer;
class QValueAxis;

namespace rz {

class Trend_window : public QWidget {
    Q_OBJECT
public:
    Trend_window(Language language, QWidget* parent);

    // Every caption in `language`, the points kept.
    void set_language(Language language);

    // One pass's weights: stored at once, drawn at the next redraw. `after_gap`: there were no
    // passes before it for a while, and no line may cross that time.
    void add_pass(std::int64_t clock_ms, const std::vector<Trend_sample>& samples,
                  bool after_gap = false);

    // The chart as a PNG under its caption; false with the file and the reason in `error` when
    // it cannot be written.
    bool save_picture(const QString& path, QString* error);
    // The caption: the window's title, then the addresses drawn, the span and `when`.
    QStringList picture_caption(const QDateTime& when) const;

    const Trend_series& series() const { return series_; }
    QChart* chart() const { return chart_; }
    QChartView* chart_view() const { return view_; }
    QDateTimeAxis* time_axis() const { return time_axis_; }
    QValueAxis* weight_axis() const { return weight_axis_; }
    QComboBox* span_box() const { return span_; }
    QPushButton* save_button() const { return save_; }
    QCheckBox* address_check(int address) const;
    QLabel* value_label(int address) const;
    // The pieces of an address's line, one per stretch without gaps; empty ones are spares.
    std::vector<QLineSeries*> lines(int address) const;

    // The span shown, in milliseconds up to the last pass.
    std::int64_t span_ms() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Address_row {
        QWidget* row = nullptr;
        QCheckBox* check = nullptr;
        QLabel* value = nullptr;
        std::vector<QLineSeries*> pieces;
    };

    QWidget* make_side_panel();
    void fit_side_panel();
    void ask_and_save();
    void redraw_if_due();
    void redraw();
    void draw_address(int address, std::int64_t from_ms, std::int64_t to_ms);
    QLineSeries* piece(int address, std::size_t index);
    void fit_weight_axis(std::int64_t from_ms, std::int64_t to_ms);

    Language language_;
    Trend_series series_;
    bool dirty_ = false;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QDateTimeAxis* time_axis_ = nullptr;
    QValueAxis* weight_axis_ = nullptr;
    QComboBox* span_ = nullptr;
    QLabel* span_label_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    QScrollArea* addresses_ = nullptr;
    QTimer* redraw_timer_ = nullptr;
    std::array<Address_row, Bus_size + 1> rows_{}; // by address, 0 unused
};

// The colour of an address's line, and whether it is dashed (addresses past 16 share the
// colours of the first sixteen).
QColor Trend_colour(int address);
bool Trend_dashed(int address);

// The time axis's tick for a span (10 s, a minute, 5 minutes), and where the axis ends: the
// first whole tick at or after the last pass.
std::int64_t Trend_tick_ms(std::int64_t span_ms);
std::int64_t Trend_axis_end(std::int64_t latest_ms, std::int64_t span_ms);

// The weight axis for the weights in view: round ticks, the lowest and highest clear of the
// frame.
struct Trend_axis_range {
    double bottom = 0;
    double top = 1;
    double step = 1;
};
Trend_axis_range Trend_weight_axis(std::optional<double> low, std::optional<double> high,
                                   int decimals);

} // namespace rz
