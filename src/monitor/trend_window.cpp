#include "monitor/trend_window.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

#include "settings/whole_file.h"
#include "widgets/fixed_pitch_font.h"
#include "widgets/recent_folders.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

constexpr std::int64_t Second_ms = 1000;
constexpr std::int64_t Minute_ms = 60 * Second_ms;
constexpr int Redraw_ms = 250;

QString Plain(QString caption) {
    return caption.remove(QLatin1Char('&'));
}

QString Address_name(int address, Language language) {
    return Ui_text("Form2.Check1", language) + QString::number(address);
}

QPixmap Swatch(const QColor& colour) {
    QPixmap swatch(12, 12);
    swatch.fill(colour);
    return swatch;
}

// The step between the weight axis's ticks: 1, 2 or 5 times a power of ten, about a quarter of
// the range, never finer than the instruments' last figure (ticks would repeat a label).
double Tick_step(double range, int decimals) {
    const double finest = std::pow(10.0, -decimals);
    const double rough = std::max(range / 4.0, finest);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

// The picture's own lines above the chart: what it is, of which instruments, and when.
QImage With_caption(const QImage& chart, const QStringList& lines, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics first(bold), rest(font);
    const int margin = rest.height() / 2;
    const int band = margin * 2 + first.height() + rest.height() * int(lines.size() - 1);
    QImage picture(chart.width(), chart.height() + band, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    int y = margin;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(i == 0 ? bold : font);
        const QFontMetrics& metrics = i == 0 ? first : rest;
        painter.drawText(QRect(margin, y, chart.width() - 2 * margin, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lines[i], Qt::ElideRight, chart.width() - 2 * margin));
        y += metrics.height();
    }
    painter.drawImage(0, band, chart);
    return picture;
}

} // namespace

Trend_axis_range Trend_weight_axis(std::optional<double> low, std::optional<double> high,
                                   int decimals) {
    const double lowest = low.value_or(0.0), highest = high.value_or(lowest + 1.0);
    const double span = highest - lowest;
    const double step = Tick_step(span, decimals);
    // A steady weight sits in the middle, a tick either side of it.
    if (span < step)
        return {std::floor(lowest / step) * step - step, std::ceil(highest / step) * step + step,
                step};
    // The ticks stay on round weights; the ends need not, so a twentieth of the range is left
    // clear above and below and a peak is drawn as a peak, not as the frame.
    const double clear = span / 20.0;
    return {lowest - clear, highest + clear, step};
}

std::int64_t Trend_tick_ms(std::int64_t span_ms) {
    if (span_ms <= Minute_ms) return 10 * Second_ms;
    if (span_ms <= 10 * Minute_ms) return Minute_ms;
    return 5 * Minute_ms;
}

std::int64_t Trend_axis_end(std::int64_t latest_ms, std::int64_t span_ms) {
    const std::int64_t tick = Trend_tick_ms(span_ms);
    const std::int64_t ticks = latest_ms / tick + (latest_ms % tick > 0 ? 1 : 0);
    return ticks * tick;
}

QColor Trend_colour(int address) {
    // Sixteen colours that stay apart on a white chart and for most colour-blind eyes; the
    // addresses from 17 up take them again, with a dashed line (Trend_dashed).
    static constexpr std::array<QRgb, 16> Palette{
        0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf,
        0xbcbd22, 0x7f7f7f, 0x393b79, 0xad494a, 0x637939, 0xe7ba52, 0x843c39, 0x5254a3};
    return QColor(Palette[static_cast<std::size_t>(address - 1) % Palette.size()]);
}

bool Trend_dashed(int address) {
    return address > 16;
}

Trend_window::Trend_window(Language language, QWidget* parent)
    : QWidget(parent, Qt::Window), language_(language) {
    setObjectName(QStringLiteral("weight_trend_window"));

    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    time_axis_ = new QDateTimeAxis;
    chart_->addAxis(time_axis_, Qt::AlignBottom);
    weight_axis_ = new QValueAxis;
    weight_axis_->setTickType(QValueAxis::TicksDynamic);
    weight_axis_->setTickAnchor(0);
    chart_->addAxis(weight_axis_, Qt::AlignLeft);

    // A line for every address from the start, in address order: the legend lists them in the
    // order the series were added, and an axis that gets its first series only after the chart
    // has been laid out is never given room (Qt Charts leaves it hidden).
    for (int address = 1; address <= Bus_size; ++address)
        piece(address, 0)->setVisible(false);

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("trend_chart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setMinimumSize(480, 320);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(make_side_panel());
    set_language(language);

    redraw_timer_ = new QTimer(this);
    redraw_timer_->setInterval(Redraw_ms);
    connect(redraw_timer_, &QTimer::timeout, this, &Trend_window::redraw_if_due);
    redraw_timer_->start();
    dirty_ = true;
    resize(960, 540);
}

// The span at the top, a check box and the last weight per address, the buttons at the bottom:
// created in that order, which is the order Tab follows.
QWidget* Trend_window::make_side_panel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    span_label_ = new QLabel(panel);
    span_ = new QComboBox(panel);
    span_->setObjectName(QStringLiteral("trend_span"));
    for (const std::int64_t minutes : {1, 10, 60})
        span_->addItem(QString(), QVariant::fromValue(minutes * Minute_ms));
    span_->setCurrentIndex(0); // settling loads are watched most: a minute
    span_label_->setBuddy(span_);
    connect(span_, &QComboBox::currentIndexChanged, this, [this] {
        dirty_ = true;
        redraw_if_due();
    });
    auto* span_row = new QHBoxLayout;
    span_row->addWidget(span_label_);
    span_row->addWidget(span_, 1);
    column->addLayout(span_row);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    for (int address = 1; address <= Bus_size; ++address) {
        Address_row& r = rows_[static_cast<std::size_t>(address)];
        r.row = new QWidget(list);
        auto* line = new QHBoxLayout(r.row);
        line->setContentsMargins(0, 0, 0, 0);
        r.check = new QCheckBox(r.row);
        r.check->setObjectName(QStringLiteral("trend_address_%1").arg(address));
        r.check->setIcon(Swatch(Trend_colour(address)));
        r.check->setChecked(true);
        connect(r.check, &QCheckBox::toggled, this, [this] {
            dirty_ = true;
            redraw_if_due();
        });
        r.value = new QLabel(r.row);
        r.value->setObjectName(QStringLiteral("trend_value_%1").arg(address));
        r.value->setFont(Fixed_pitch_font(font().pointSize()));
        r.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r.value->setMinimumWidth(
            r.value->fontMetrics().horizontalAdvance(QStringLiteral("-00000.000")));
        line->addWidget(r.check);
        line->addStretch();
        line->addWidget(r.value);
        r.row->hide(); // until the address has a weight
        rows->addWidget(r.row);
    }
    rows->addStretch();
    addresses_ = new QScrollArea(panel);
    addresses_->setObjectName(QStringLiteral("trend_addresses"));
    addresses_->setWidget(list);
    addresses_->setWidgetResizable(true);
    addresses_->setFocusPolicy(Qt::NoFocus);
    addresses_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(addresses_, 1);

    save_ = new QPushButton(panel);
    save_->setObjectName(QStringLiteral("trend_save"));
    connect(save_, &QPushButton::clicked, this, &Trend_window::ask_and_save);
    column->addWidget(save_);
    close_ = new QPushButton(panel);
    close_->setObjectName(QStringLiteral("trend_close"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    column->addWidget(close_);
    return panel;
}

// Every caption in `language`; the window is made once and keeps its points when the user
// switches the language.
void Trend_window::set_language(Language language) {
    language_ = language;
    setWindowTitle(Ui_text("Trend.title", language));
    setAccessibleName(Ui_text("Trend.title", language));
    view_->setAccessibleName(Ui_text("Trend.title", language));
    time_axis_->setTitleText(Ui_text("Trend.time", language));
    weight_axis_->setTitleText(Ui_text("Trend.weight_axis", language));
    span_label_->setText(Ui_text("Trend.span", language));
    span_->setAccessibleName(Plain(Ui_text("Trend.span", language)).remove(QLatin1Char(':')));
    const char* spans[] = {"Trend.span_1min", "Trend.span_10min", "Trend.span_1h"};
    for (int i = 0; i < span_->count(); ++i)
        span_->setItemText(i, Ui_text(spans[i], language));
    for (int address = 1; address <= Bus_size; ++address) {
        Address_row& r = rows_[static_cast<std::size_t>(address)];
        r.check->setText(Address_name(address, language));
        r.check->setAccessibleName(Address_name(address, language));
        r.value->setAccessibleName(Address_name(address, language) + QLatin1Char(' ') +
                                   Ui_text("Trend.weight", language));
        for (QLineSeries* line : r.pieces)
            line->setName(Address_name(address, language));
    }
    save_->setText(Ui_text("Trend.save", language));
    save_->setAccessibleName(Plain(Ui_text("Trend.save", language)));
    close_->setText(Ui_text("Trend.close", language));
    close_->setAccessibleName(Plain(Ui_text("Trend.close", language)));
    fit_side_panel();
}

// Room for the widest row with a weight in it, and the scroll bar. Measured once the check
// boxes have their captions: a list wider than its room would be cut on the right, where the
// weights are, since it does not scroll sideways.
void Trend_window::fit_side_panel() {
    int row_width = 0;
    for (int address = 1; address <= Bus_size; ++address)
        row_width =
            std::max(row_width, rows_[static_cast<std::size_t>(address)].row->sizeHint().width());
    const QMargins margins = addresses_->widget()->layout()->contentsMargins();
    addresses_->setMinimumWidth(row_width + margins.left() + margins.right() +
                                2 * addresses_->frameWidth() +
                                addresses_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void Trend_window::add_pass(std::int64_t clock_ms, const std::vector<Trend_sample>& samples,
                            bool after_gap) {
    if (after_gap) series_.add_gap(clock_ms);
    series_.add_pass(clock_ms, samples);
    dirty_ = true;
}

std::int64_t Trend_window::span_ms() const {
    return span_->currentData().value<std::int64_t>();
}

QCheckBox* Trend_window::address_check(int address) const {
    if (address < 1 || address > Bus_size) return nullptr;
    return rows_[static_cast<std::size_t>(address)].check;
}

QLabel* Trend_window::value_label(int address) const {
    if (address < 1 || address > Bus_size) return nullptr;
    return rows_[static_cast<std::size_t>(address)].value;
}

std::vector<QLineSeries*> Trend_window::lines(int address) const {
    if (address < 1 || address > Bus_size) return {};
    return rows_[static_cast<std::size_t>(address)].pieces;
}

void Trend_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redraw_if_due(); // what came while hidden, at once
}

// Drawing is the costly part: only when something changed, and only where it can be seen.
void Trend_window::redraw_if_due() {
    if (dirty_ && isVisible()) redraw();
}

void Trend_window::redraw() {
    dirty_ = false;
    // The axis ends on the first whole tick after the last pass, so the ticks fall on round
    // clock times (every 10 s, minute or 5 minutes) that a reader can take at a glance.
    const std::int64_t span = span_ms();
    const std::int64_t to_ms =
        Trend_axis_end(series_.latest_ms().value_or(QDateTime::currentMSecsSinceEpoch()), span);
    const std::int64_t from_ms = to_ms - span;
    time_axis_->setFormat(span <= Minute_ms ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    time_axis_->setTickCount(static_cast<int>(span / Trend_tick_ms(span)) + 1);
    time_axis_->setRange(QDateTime::fromMSecsSinceEpoch(from_ms),
                         QDateTime::fromMSecsSinceEpoch(to_ms));
    for (int address = 1; address <= Bus_size; ++address)
        draw_address(address, from_ms, to_ms);
    fit_weight_axis(from_ms, to_ms);
}

// A line breaks where a state text stood instead of a weight: each stretch between the gaps is
// its own series in the address's colour, and only the first is named in the legend.
void Trend_window::draw_address(int address, std::int64_t from_ms, std::int64_t to_ms) {
    Address_row& r = rows_[static_cast<std::size_t>(address)];
    const bool present = !series_.points(address).empty();
    r.row->setVisible(present);
    if (present) {
        const std::optional<double> last = series_.last_value(address);
        r.value->setText(last ? QString::number(*last, 'f', series_.decimals(address).value_or(0))
                              : QStringLiteral("-"));
    }
    const bool shown = present && r.check->isChecked();
    // Two points a pixel are as much as the chart can show.
    const auto most_points = static_cast<std::size_t>(std::max(400, 2 * view_->width()));
    const std::vector<Trend_run> runs =
        shown ? series_.runs(address, from_ms, to_ms, most_points) : std::vector<Trend_run>{};
    if (shown && r.pieces.empty()) piece(address, 0); // named in the legend while shown
    for (std::size_t i = 0; i < std::max(runs.size(), r.pieces.size()); ++i) {
        QLineSeries* line = piece(address, i);
        QList<QPointF> points;
        if (i < runs.size()) {
            points.reserve(static_cast<qsizetype>(runs[i].size()));
            for (const Trend_xy& xy : runs[i])
                points.append(QPointF(static_cast<qreal>(xy.clock_ms), xy.value));
        }
        line->replace(points);
        line->setPointsVisible(points.size() == 1); // a lone weight between gaps is a dot
        line->setVisible(shown && (i == 0 || !points.isEmpty()));
        for (QLegendMarker* marker : chart_->legend()->markers(line))
            marker->setVisible(shown && i == 0);
    }
}

QLineSeries* Trend_window::piece(int address, std::size_t index) {
    std::vector<QLineSeries*>& pieces = rows_[static_cast<std::size_t>(address)].pieces;
    while (pieces.size() <= index) {
        auto* line = new QLineSeries;
        line->setName(Address_name(address, language_));
        QPen pen(Trend_colour(address));
        pen.setWidthF(2.0);
        if (Trend_dashed(address)) pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        chart_->addSeries(line);
        line->attachAxis(time_axis_);
        line->attachAxis(weight_axis_);
        pieces.push_back(line);
    }
    return pieces[index];
}

// The weights in view with a margin, on round ticks labelled with as many decimals as the
// instrument with the most of them shows.
void Trend_window::fit_weight_axis(std::int64_t from_ms, std::int64_t to_ms) {
    std::optional<double> low, high;
    int decimals = 0;
    for (int address = 1; address <= Bus_size; ++address) {
        const Address_row& r = rows_[static_cast<std::size_t>(address)];
        if (series_.points(address).empty() || !r.check->isChecked()) continue;
        decimals = std::max(decimals, series_.decimals(address).value_or(0));
        for (const QLineSeries* line : r.pieces)
            for (const QPointF& p : line->points()) {
                if (p.x() < static_cast<qreal>(from_ms) || p.x() > static_cast<qreal>(to_ms))
                    continue;
                low = std::min(low.value_or(p.y()), p.y());
                high = std::max(high.value_or(p.y()), p.y());
            }
    }
    const Trend_axis_range range = Trend_weight_axis(low, high, decimals);
    weight_axis_->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    weight_axis_->setTickInterval(range.step);
    weight_axis_->setRange(range.bottom, range.top);
}

QStringList Trend_window::picture_caption(const QDateTime& when) const {
    QStringList shown;
    for (int address = 1; address <= Bus_size; ++address) {
        const Address_row& r = rows_[static_cast<std::size_t>(address)];
        if (!series_.points(address).empty() && r.check->isChecked())
            shown << Address_name(address, language_);
    }
    const QLocale locale(language_ == Language::Italian ? QLocale::Italian : QLocale::English);
    return {Ui_text("Trend.title", language_),
            shown.join(QStringLiteral(", ")) + QStringLiteral("  \u2014  ") + span_->currentText() +
                QStringLiteral("  \u2014  ") +
                locale.toString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
}

bool Trend_window::save_picture(const QString& path, QString* error) {
    if (dirty_) redraw();
    const QImage image = With_caption(view_->grab().toImage(),
                                      picture_caption(QDateTime::currentDateTime()), font());
    // Drawn into memory first: the file is replaced only by a whole picture.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    std::optional<QString> reason;
    if (!image.save(&buffer, "PNG"))
        reason = QStringLiteral("the picture could not be made");
    else
        reason = Write_whole_file(path, png);
    if (!reason) return true;
    if (error)
        *error = Ui_text("Msg.write_failed.text", language_)
                     .arg(QDir::toNativeSeparators(path), *reason);
    return false;
}

void Trend_window::ask_and_save() {
    const QString suggested =
        QDir(Start_folder(File_kind::Trend_picture))
            .filePath(
                QStringLiteral("trend-%1.png")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QString path = QFileDialog::getSaveFileName(this, Ui_text("Trend.save_title", language_),
                                                suggested, Ui_text("Trend.png_files", language_));
    if (path.isEmpty()) return;
    Remember_folder(File_kind::Trend_picture, path);
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    QString error;
    if (!save_picture(path, &error))
        QMessageBox::warning(this, Ui_text("Trend.save_title", language_), error);
}

} // namespace rz
