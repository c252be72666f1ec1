// The weight trend as the user meets it: captions in both languages, a line per address drawn
// from the passes, broken at a state text, hidden with its tick, the span on the time axis,
// the last weight with the instrument's decimals, and the picture saved or refused.

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <memory>

#include "monitor/trend_window.h"

using rz::Language;
using rz::Trend_sample;
using rz::Trend_window;

Q_DECLARE_METATYPE(rz::Language)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// T0 is the time of the first pass in milliseconds since the epoch, and every pass is placed at an
// offset from it. A double holds integers up to 2^53 exactly, so these times compare exactly as
// point x values.
constexpr std::int64_t T0 = 1'700'000'000'000;
// One minute in milliseconds. The span box's entries 1 min, 10 min and 1 h are 1, 10 and 60 of
// these.
constexpr std::int64_t Minute = 60'000;

// The points of an address's visible pieces, each piece its own list.
std::vector<QList<QPointF>> Drawn(const Trend_window& window, int address) {
    // An address can have several QLineSeries, one per piece of a broken line. Hidden or empty
    // pieces are left out, so an unticked or silent address gives an empty vector, and an unbroken
    // line gives exactly one list.
    std::vector<QList<QPointF>> drawn;
    for (const QLineSeries* line : window.lines(address))
        if (line->isVisible() && line->count() > 0) drawn.push_back(line->points());
    return drawn;
}

// The x of a drawn point is the pass time in milliseconds, so expected points are built the same
// way.
QPointF At(std::int64_t ms, double value) {
    return QPointF(static_cast<qreal>(ms), value);
}

// The texts drawn left of the plot: the weight axis's labels.
QStringList Weight_labels(const Trend_window& window) {
    // Finds the labels by where they sit, not through the axis API, so the test checks the text as
    // rendered with its real number format. It takes each visible text item whose right edge is at
    // or left of the plot's left edge, with 1 px slack.
    const QRectF plot = window.chart()->plotArea();
    QStringList labels;
    for (const QGraphicsItem* item : window.chart_view()->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QRectF where = text->sceneBoundingRect();
        // The vertical band is the plot widened by one label height on each side. This keeps the
        // labels at the top and bottom ticks, whose text may reach past the plot's edges.
        if (where.right() <= plot.left() + 1 && where.top() >= plot.top() - where.height() &&
            where.bottom() <= plot.bottom() + where.height())
            labels << text->toPlainText();
    }
    return labels;
}

} // namespace

// Each test builds its own window through open(), and cleanup() destroys it, so no points, spans
// or ticks carry over from one test or data row to the next.
class Test_trend_window : public QObject {
    Q_OBJECT
    std::unique_ptr<Trend_window> window;

    // The window is shown and exposed before any check, because the plot area, the label positions
    // and the list's width only exist once it is laid out. A failing QVERIFY here returns from
    // open() only, but the test is still reported as failed.
    void open(Language language = Language::English) {
        window = std::make_unique<Trend_window>(language, nullptr);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    // Runs after every test function and every data row.
    void cleanup() { window.reset(); }

    // The address caption is the same in both languages, and both rows check it against address 4.
    void captions_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("address");
        QTest::newRow("italian") << Language::Italian << "Andamento del peso"
                                 << "Peso (nell'unità degli strumenti)"
                                 << "Salva immagine..."
                                 << "Addr. 4";
        QTest::newRow("english") << Language::English << "Weight trend"
                                 << "Weight (in the instruments' unit)"
                                 << "Save picture..."
                                 << "Addr. 4";
    }

    void captions() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, weight);
        QFETCH(QString, save);
        QFETCH(QString, address);
        open(language);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->accessibleName(), title);
        QCOMPARE(window->weight_axis()->titleText(), weight);
        // The button text carries an & mnemonic marker, which is removed before comparing. Its
        // presence is checked separately below.
        QCOMPARE(window->save_button()->text().remove(QLatin1Char('&')), save);
        QCOMPARE(window->save_button()->accessibleName(), save);
        QVERIFY(window->save_button()->text().contains(QLatin1Char('&'))); // Alt+ reaches it
        QCOMPARE(window->address_check(4)->text(), address);
        QCOMPARE(window->address_check(4)->accessibleName(), address);
        // The three entries are in the order of their indices 0, 1 and 2, which
        // the_span_sets_the_time_axis selects by number.
        const QStringList spans{window->span_box()->itemText(0), window->span_box()->itemText(1),
                                window->span_box()->itemText(2)};
        QCOMPARE(spans, (QStringList{"1 min", "10 min", "1 h"}));
        // The default span of 1 min shows seconds. The 10 min and 1 h spans use HH:mm, as the span
        // rows expect.
        QCOMPARE(window->time_axis()->format(), QStringLiteral("HH:mm:ss"));
    }

    // The legend lists the addresses in their order, whichever reported first.
    void the_legend_follows_the_addresses() {
        open();
        // Address 5 reports alone for ten passes before address 2 appears, so arrival order and
        // address order differ.
        for (int i = 0; i < 10; ++i)
            window->add_pass(T0 + i * 1000, {{5, 300.0, 0}});
        // QTRY_ retries while processing events, because the drawing may catch up only after
        // add_pass returns.
        QTRY_COMPARE(Drawn(*window, 5).size(), std::size_t(1));
        for (int i = 10; i < 30; ++i)
            window->add_pass(T0 + i * 1000, {{5, 300.0, 0}, {2, 10.0 + i % 7, 1}});
        QTRY_COMPARE(Drawn(*window, 2).size(), std::size_t(1));
        QStringList legend;
        for (QLegendMarker* marker : window->chart()->legend()->markers())
            if (marker->isVisible()) legend << marker->label();
        QCOMPARE(legend, (QStringList{"Addr. 2", "Addr. 5"}));
    }

    // A switch of language changes every caption and keeps the points.
    void the_language_changes_in_place() {
        open(Language::Italian);
        // A sample is given as address, value (empty for a state text) and decimals, as in every
        // add_pass call here.
        window->add_pass(T0, {{3, 1.0, 0}});
        window->set_language(Language::English);
        QCOMPARE(window->windowTitle(), QString("Weight trend"));
        QCOMPARE(window->time_axis()->titleText(), QString("Time"));
        QCOMPARE(window->save_button()->accessibleName(), QString("Save picture..."));
        QCOMPARE(window->span_box()->itemText(2), QString("1 h"));
        // The stored points live in series(), apart from the drawing, and the switch of language
        // must not clear them.
        QCOMPARE(window->series().points(3).size(), std::size_t(1));
    }

    void passes_become_lines_per_address() {
        open();
        // Address 5 is missing from the third pass. No point is added for it, so its line simply
        // ends at T0 + 1000 instead of breaking.
        window->add_pass(T0, {{2, 10.0, 1}, {5, 300.0, 0}});
        window->add_pass(T0 + 1000, {{2, 10.5, 1}, {5, 310.0, 0}});
        window->add_pass(T0 + 2000, {{2, 11.0, 1}});
        using Pieces = std::vector<QList<QPointF>>;
        QTRY_COMPARE(Drawn(*window, 2),
                     (Pieces{{At(T0, 10.0), At(T0 + 1000, 10.5), At(T0 + 2000, 11.0)}}));
        QCOMPARE(Drawn(*window, 5), (Pieces{{At(T0, 300.0), At(T0 + 1000, 310.0)}}));
        QCOMPARE(window->lines(2).front()->name(), QStringLiteral("Addr. 2"));
        // Address 3 never reported, yet lines(3) still has a series and a tick box, both hidden.
        // An address's line and tick appear only once it reports.
        QVERIFY(Drawn(*window, 3).empty());
        QVERIFY(!window->lines(3).front()->isVisible());
        QVERIFY(!window->address_check(3)->isVisibleTo(window.get()));
        QVERIFY(window->address_check(5)->isVisibleTo(window.get()));
        // Both lines fit between the weight axis's ends.
        QVERIFY(window->weight_axis()->min() <= 10.0 && window->weight_axis()->max() >= 310.0);
    }

    void a_state_text_breaks_the_line() {
        open();
        window->add_pass(T0, {{7, 1.5, 1}});
        window->add_pass(T0 + 1000, {{7, 2.5, 1}});
        // An empty value is a state text. It adds no point and ends the piece, so the next number
        // starts a second piece.
        window->add_pass(T0 + 2000, {{7, std::nullopt, 1}}); // overload, say
        window->add_pass(T0 + 3000, {{7, 3.5, 1}});
        window->add_pass(T0 + 4000, {{7, 4.5, 1}});
        using Pieces = std::vector<QList<QPointF>>;
        QTRY_COMPARE(Drawn(*window, 7), (Pieces{{At(T0, 1.5), At(T0 + 1000, 2.5)},
                                                {At(T0 + 3000, 3.5), At(T0 + 4000, 4.5)}}));
        // The two pieces of address 7 share one colour, and only the first has a visible legend
        // marker, so the legend shows the address once.
        const std::vector<QLineSeries*> pieces = window->lines(7);
        QCOMPARE(pieces[0]->color(), pieces[1]->color()); // one line, one colour
        QCOMPARE(window->chart()->legend()->markers(pieces[0]).front()->isVisible(), true);
        QCOMPARE(window->chart()->legend()->markers(pieces[1]).front()->isVisible(), false);
    }

    void unticking_an_address_hides_its_line() {
        open();
        window->add_pass(T0, {{1, 5.0, 0}, {2, 500.0, 0}});
        // Address 1 is broken by a state text into two pieces, while address 2 stays in one piece.
        window->add_pass(T0 + 1000, {{1, std::nullopt, 0}, {2, 600.0, 0}});
        window->add_pass(T0 + 2000, {{1, 6.0, 0}, {2, 700.0, 0}});
        QTRY_COMPARE(Drawn(*window, 1).size(), std::size_t(2));
        // A click toggles the tick. The second click, further down, brings the line back in one
        // piece.
        QTest::mouseClick(window->address_check(2), Qt::LeftButton);
        QTRY_VERIFY(Drawn(*window, 2).empty());
        for (const QLineSeries* line : window->lines(2))
            QVERIFY(!line->isVisible());
        QCOMPARE(Drawn(*window, 1).size(), std::size_t(2));
        // Address 1 only reaches 5 to 6, so the axis top must fall below address 2's 500.
        QVERIFY(window->weight_axis()->max() < 500.0); // the hidden line no longer sets the scale
        QTest::mouseClick(window->address_check(2), Qt::LeftButton);
        QTRY_COMPARE(Drawn(*window, 2).size(), std::size_t(1));
    }

    // With now = T0 + 50 min: at 1 min, now already lies on a 10 s tick, so the axis runs from now
    // - 60 s to now. It holds the passes at 49 and 50 min plus the one at 48 before it, which is 3
    // points. At 10 min the end is now + 40 s, the next whole minute. The span starts at T0 + 40
    // min 40 s, holds the passes at 41 to 50 min plus the one at 40, which is 11 points. At 1 h
    // the end is now + 100 s, the next 5 min tick, and all 51 passes fit.
    void the_span_sets_the_time_axis_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("span");
        QTest::addColumn<qint64>("axis_end");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("drawn_points");
        QTest::addColumn<qint64>("first_drawn");
        // A pass a minute from T0 to T0 + 50 min; T0 is 20 s past a whole minute and 200 s
        // past a whole 5 minutes. The axis ends on the next whole tick (10 s, 1 min, 5 min).
        // Drawn: what is in the span, and the point before it, so the line reaches the left
        // edge.
        const qint64 now = T0 + 50 * Minute;
        QTest::newRow("1 min") << 0 << qint64(Minute) << now << "HH:mm:ss" << 3
                               << qint64(T0 + 48 * Minute);
        QTest::newRow("10 min") << 1 << qint64(10 * Minute) << now + 40'000 << "HH:mm" << 11
                                << qint64(T0 + 40 * Minute);
        QTest::newRow("1 h, all there is")
            << 2 << qint64(60 * Minute) << now + 100'000 << "HH:mm" << 51 << qint64(T0);
    }

    void the_span_sets_the_time_axis() {
        QFETCH(int, index);
        QFETCH(qint64, span);
        QFETCH(qint64, axis_end);
        QFETCH(QString, format);
        QFETCH(int, drawn_points);
        QFETCH(qint64, first_drawn);
        open();
        const std::int64_t now = T0 + 50 * Minute;
        // Fifty-one passes, one a minute, each weighing the number of minutes since T0.
        for (std::int64_t t = T0; t <= now; t += Minute)
            window->add_pass(t, {{3, static_cast<double>((t - T0) / Minute), 0}});
        // Setting the index is all it takes to change the span. QTRY_ below waits until the axis
        // has followed.
        window->span_box()->setCurrentIndex(index);
        QTRY_COMPARE(window->time_axis()->max().toMSecsSinceEpoch(), axis_end);
        QCOMPARE(window->time_axis()->min().toMSecsSinceEpoch(), axis_end - span);
        QCOMPARE(window->time_axis()->format(), format);
        const QList<QPointF> drawn = Drawn(*window, 3).front();
        QCOMPARE(drawn.size(), static_cast<qsizetype>(drawn_points));
        QCOMPARE(drawn.first().x(), static_cast<qreal>(first_drawn));
        // The newest pass is always the last point drawn, even when the axis end lies past it.
        QCOMPARE(drawn.last().x(), static_cast<qreal>(now));
    }

    void the_span_is_chosen_from_the_keyboard() {
        open();
        // From the default index 0, one Down key selects index 1, which is 10 min; span_ms reports
        // it in milliseconds.
        window->span_box()->setFocus();
        QTest::keyClick(window->span_box(), Qt::Key_Down);
        QCOMPARE(window->span_ms(), 10 * Minute);
    }

    void points_older_than_an_hour_go() {
        open();
        // The 1 h span is chosen first. By the last pass, the pass at T0 is 61 minutes old, so it
        // must leave both the drawing and the stored series, as the check on series() confirms.
        window->span_box()->setCurrentIndex(2);
        window->add_pass(T0, {{9, 1.0, 0}});
        window->add_pass(T0 + 30 * Minute, {{9, 2.0, 0}});
        window->add_pass(T0 + 61 * Minute, {{9, 3.0, 0}});
        using Pieces = std::vector<QList<QPointF>>;
        QTRY_COMPARE(Drawn(*window, 9),
                     (Pieces{{At(T0 + 30 * Minute, 2.0), At(T0 + 61 * Minute, 3.0)}}));
        QCOMPARE(window->series().points(9).size(), std::size_t(2));
    }

    void the_last_weight_shows_the_decimals_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("axis_format");
        // The decimals set both the label's text and the axis's printf format. A state text shows
        // as "-" while the format still follows the decimals.
        QTest::newRow("two decimals") << 2 << std::optional<double>(12.5) << "12.50"
                                      << "%.2f";
        QTest::newRow("no decimals") << 0 << std::optional<double>(1250.0) << "1250"
                                     << "%.0f";
        QTest::newRow("three, negative") << 3 << std::optional<double>(-0.25) << "-0.250"
                                         << "%.3f";
        QTest::newRow("a state text") << 1 << std::optional<double>() << "-"
                                      << "%.1f";
    }

    void the_last_weight_shows_the_decimals() {
        QFETCH(int, decimals);
        QFETCH(std::optional<double>, value);
        QFETCH(QString, shown);
        QFETCH(QString, axis_format);
        open();
        // The first pass gives address 3 a number. The second pass carries the value under test,
        // which may be a state text.
        window->add_pass(T0, {{3, 1.0, decimals}});
        window->add_pass(T0 + 1000, {{3, value, decimals}});
        QTRY_COMPARE(window->value_label(3)->text(), shown);
        QCOMPARE(window->weight_axis()->labelFormat(), axis_format);
    }

    // As drawn, not only as set: with instruments without decimals shown, no label has any.
    void the_axis_takes_the_most_decimals() {
        open();
        // Address 1 has no decimals and address 2 has two. The axis takes the larger, %.2f, and
        // once address 2 is unticked it falls back to %.0f.
        window->add_pass(T0, {{1, 100.0, 0}, {2, 1.25, 2}});
        window->add_pass(T0 + 1000, {{1, 103.0, 0}, {2, 1.5, 2}});
        QTRY_COMPARE(window->weight_axis()->labelFormat(), QStringLiteral("%.2f"));
        // The weights range from 100 to 103, so a tick at 100 is expected among the rendered
        // labels.
        QTRY_VERIFY(Weight_labels(*window).contains(QStringLiteral("100.00")));
        QTest::mouseClick(window->address_check(2), Qt::LeftButton);
        QTRY_COMPARE(window->weight_axis()->labelFormat(), QStringLiteral("%.0f"));
        QTRY_VERIFY(Weight_labels(*window).contains(QStringLiteral("102")));
        // This checks the labels as drawn, not just the format property: none of them may contain
        // a decimal point.
        for (const QString& label : Weight_labels(*window))
            QVERIFY2(!label.contains(QLatin1Char('.')), qPrintable(label));
    }

    void the_weight_axis_leaves_room_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("decimals");
        // In the "steady" row low equals high, so the axis must still get a height of its own. The
        // "one division" row spans only 10 units.
        QTest::newRow("steady") << 11.0 << 11.0 << 0;
        QTest::newRow("ends on ticks") << 0.0 << 100.0 << 0;
        QTest::newRow("a fall from 11 to -20") << -20.0 << 11.0 << 0;
        QTest::newRow("two decimals") << 0.0 << 1.25 << 2;
        QTest::newRow("one division") << 370.0 << 380.0 << 0;
        QTest::newRow("negative only") << -0.5 << -0.25 << 3;
    }

    // Round ticks no finer than the instruments' last figure, and the lowest and highest
    // weights clear of the frame.
    void the_weight_axis_leaves_room() {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, decimals);
        // Trend_weight_axis is a free function returning bottom, top and step, so it is tested
        // without a window.
        const rz::Trend_axis_range axis = rz::Trend_weight_axis(low, high, decimals);
        const double height = axis.top - axis.bottom;
        // The step may not be finer than the last shown decimal, for example 0.01 for two
        // decimals. The factor 0.999 absorbs rounding in pow, whose result for negative powers of
        // ten is not exact.
        QVERIFY(axis.step >= std::pow(10.0, -decimals) * 0.999);
        // Each end needs a margin of at least 1/25 of the axis height. For 0 to 100, an axis
        // ending exactly at 0 and 100 would fail.
        QVERIFY2(axis.top - high >= height / 25 && low - axis.bottom >= height / 25,
                 qPrintable(QStringLiteral("%1 to %2").arg(axis.bottom).arg(axis.top)));
        // The number of divisions must lie between 1.5 and 10.
        const double ticks = height / axis.step;
        QVERIFY2(ticks >= 1.5 && ticks <= 10, qPrintable(QString::number(ticks)));
    }

    // No line crosses a time without passes (the setup window was open).
    void no_line_across_a_time_without_passes() {
        open();
        window->add_pass(T0, {{1, 11.0, 0}});
        window->add_pass(T0 + 1000, {{1, 11.0, 0}});
        // The third argument, true, starts a new piece even though both values are numbers. The 11
        // to -20 jump is therefore not joined, and the second piece holds the single point.
        window->add_pass(T0 + 50'000, {{1, -20.0, 0}}, true);
        QTRY_COMPARE(Drawn(*window, 1).size(), std::size_t(2));
        QCOMPARE(Drawn(*window, 1)[1], (QList<QPointF>{At(T0 + 50'000, -20.0)}));
    }

    void the_side_panel_shows_whole_weights_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("italian") << Language::Italian;
        QTest::newRow("english") << Language::English;
    }

    // Every address has a long weight: each is drawn whole inside the list, not cut at its
    // right edge, in the window's first size and maximised.
    void the_side_panel_shows_whole_weights() {
        QFETCH(Language, language);
        open(language);
        // Every bus address gets the same long, negative, two-decimal weight, the widest text the
        // panel must fit.
        std::vector<Trend_sample> samples;
        for (int address = 1; address <= rz::Bus_size; ++address)
            samples.push_back({address, -12345.67, 2});
        window->add_pass(T0, samples);
        // Label 32 showing the text is taken as the sign that the pass has reached the panel.
        QTRY_COMPARE(window->value_label(32)->text(), QStringLiteral("-12345.67"));
        for (const bool maximised : {false, true}) {
            if (maximised) {
                window->showMaximized();
                QTRY_VERIFY(window->isMaximized());
            }
            // Lets the layout follow the resize, including the one from maximising, before any
            // width is measured.
            QCoreApplication::processEvents(); // the layout settles
            for (int address = 1; address <= rz::Bus_size; ++address) {
                const QLabel* value = window->value_label(address);
                // The label's third ancestor is taken as the visible area of the list, and the
                // label's right edge must lie inside it.
                const QWidget* viewport = value->parentWidget()->parentWidget()->parentWidget();
                const QRect shown = QRect(value->mapTo(viewport, QPoint(0, 0)), value->size());
                QVERIFY2(shown.right() < viewport->width(),
                         qPrintable(QStringLiteral("address %1 ends at %2 of %3")
                                        .arg(address)
                                        .arg(shown.right())
                                        .arg(viewport->width())));
                // The label itself must also be at least as wide as its text, so none of the text
                // is cut off.
                QVERIFY(value->width() >= value->fontMetrics().horizontalAdvance(value->text()));
            }
        }
    }

    // The chart under a caption that says what it is, of which instruments and when.
    void the_picture_is_a_png_with_its_caption() {
        open();
        window->add_pass(T0, {{1, 1.0, 0}, {3, 5.0, 0}, {4, 2.0, 0}});
        window->add_pass(T0 + 1000, {{1, 2.0, 0}, {3, 5.0, 0}, {4, 2.0, 0}});
        // Unticking address 4 leaves only addresses 1 and 3 in the caption. The span is still the
        // default 1 min.
        QTest::mouseClick(window->address_check(4), Qt::LeftButton);
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(window->picture_caption(when),
                 (QStringList{"Weight trend", QStringLiteral("Addr. 1, Addr. 3  \u2014  1 min  "
                                                             "\u2014  2026-03-04 05:06:07")}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("trend.png"));
        QString error;
        QVERIFY2(window->save_picture(path, &error), qPrintable(error));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        // The saved image is in device pixels, so the chart's widget size is scaled by the device
        // pixel ratio. The image must match its width and be taller, by the caption band.
        const QSize chart = window->chart_view()->size() * window->devicePixelRatio();
        QCOMPARE(image.width(), chart.width());
        QVERIFY(image.height() > chart.height());
        // The caption is drawn: the band above the chart is not blank.
        const QImage band = image.copy(0, 0, image.width(), image.height() - chart.height());
        // Any pixel with lightness under 128 counts as ink. A blank band would have none.
        bool inked = false;
        for (int y = 0; y < band.height() && !inked; ++y)
            for (int x = 0; x < band.width() && !inked; ++x)
                inked = band.pixelColor(x, y).lightness() < 128;
        QVERIFY(inked);
    }

    void a_picture_that_cannot_be_written_names_the_file() {
        open();
        QTemporaryDir dir;
        // The parent folder does not exist, so the write must fail. The error must then name the
        // path in native form, and no file may be left behind.
        const QString path = dir.filePath(QStringLiteral("no such folder/trend.png"));
        QString error;
        QVERIFY(!window->save_picture(path, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_MAIN(Test_trend_window)
#include "test_trend_window.moc"
