/*
 * Paints report lines onto a paged device. Each line is measured in the device's own units, and
 * each run is drawn at its column times the width of a blank. A new page starts when the next line
 * would pass the page's height.
 */
#include "report/report_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include "widgets/fixed_pitch_font.h"

namespace rz {

namespace {

// Where the runs of one line go, measured on the device itself: a printer's resolution is
// not the screen's.
struct Line_metrics {
    qreal height;
    qreal ascent;
    qreal column_width;
};

Line_metrics Measure(int font_size, QPaintDevice* device) {
    const QFontMetricsF metrics(Fixed_pitch_font(font_size), device);
    return {metrics.lineSpacing(), metrics.ascent(), metrics.horizontalAdvance(QLatin1Char(' '))};
}

void Paint_line(QPainter& painter, const Report_line& line, const Line_metrics& metrics,
                qreal top) {
    for (const Report_run& run : line.runs) {
        painter.setFont(Fixed_pitch_font(line.font_size, run.bold));
        // Columns are 1-based, so column 1 draws at x = 0. drawText takes a baseline, which is why
        // the ascent is added to the line's top.
        const QPointF baseline((run.column - 1) * metrics.column_width, top + metrics.ascent);
        painter.drawText(baseline, QString::fromStdString(run.text));
    }
}

} // namespace

int Paint_report(const Report& report, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const qreal page_height = device.height();
    int pages = 1;
    qreal top = 0;
    for (const Report_line& line : report) {
        const Line_metrics metrics = Measure(line.font_size, &device);
        // The top > 0 test lets a line taller than a whole page go on the current page, instead of
        // opening pages without end.
        if (top > 0 && top + metrics.height > page_height) {
            if (!device.newPage()) return 0;
            ++pages;
            top = 0;
        }
        Paint_line(painter, line, metrics, top);
        top += metrics.height;
    }
    return painter.end() ? pages : 0;
}

} // namespace rz
