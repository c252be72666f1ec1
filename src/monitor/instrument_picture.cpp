#include "instrument_picture.h"

#include <QFont>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace rz {
namespace {

// The housing leaves four clear rows above and below: in the monitor's grid the picture
// overlaps its check box and weight label by that much, and they must stay readable.
void Paint_rail(QPainter& p) {
    p.setPen(QColor(0x6e, 0x74, 0x7b));
    p.setBrush(QColor(0xa7, 0xad, 0xb4));
    p.drawRect(QRectF(0.5, 19.5, 73, 8));
    p.setPen(QColor(0x88, 0x8e, 0x95));
    p.drawLine(QPointF(0.5, 22.5), QPointF(73.5, 22.5));
    p.drawLine(QPointF(0.5, 24.5), QPointF(73.5, 24.5));
}

void Paint_housing(QPainter& p) {
    QLinearGradient shade(0, 4, 0, 43);
    shade.setColorAt(0, QColor(0xdc, 0xe0, 0xe4));
    shade.setColorAt(1, QColor(0xa4, 0xaa, 0xb1));
    p.setPen(QColor(0x4b, 0x50, 0x58));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(6.5, 4.5, 61, 38), 3, 3);
    // Terminal blocks along the top and the bottom edge, with their screws.
    p.setBrush(QColor(0x5f, 0x65, 0x6d));
    p.setPen(Qt::NoPen);
    for (const double y : {5.5, 38.5}) {
        p.drawRect(QRectF(10, y, 54, 3.5));
        p.setBrush(QColor(0xc8, 0xcc, 0xd0));
        for (int k = 0; k < 6; ++k)
            p.drawEllipse(QPointF(14.5 + 9 * k, y + 1.75), 1.2, 1.2);
        p.setBrush(QColor(0x5f, 0x65, 0x6d));
    }
}

void Paint_front(QPainter& p) {
    p.setPen(QColor(0x10, 0x10, 0x10));
    p.setBrush(QColor(0x16, 0x1c, 0x18));
    p.drawRect(QRectF(11.5, 12.5, 34, 13));
    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    digits.setStyleHint(QFont::TypeWriter);
    digits.setPixelSize(10);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(QColor(0xff, 0x45, 0x30));
    p.drawText(QRectF(12, 12.5, 31.5, 13), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("150.0"));

    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(QColor(0x35, 0xd0, 0x4a));
    p.drawEllipse(QPointF(52, 15.5), 2.2, 2.2);
    p.setBrush(QColor(0xff, 0xb0, 0x20));
    p.drawEllipse(QPointF(60, 15.5), 2.2, 2.2);

    p.setPen(QColor(0x6b, 0x70, 0x79));
    p.setBrush(QColor(0xee, 0xf0, 0xf2));
    for (int k = 0; k < 4; ++k)
        p.drawRoundedRect(QRectF(11.5 + 9 * k, 28.5, 7, 5), 1, 1);
    p.setBrush(QColor(0x2d, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(50.5, 28.5, 13, 5), 1, 1);
}

} // namespace

void Paint_instrument(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / Picture_size.width(), target.height() / Picture_size.height());
    Paint_rail(painter);
    Paint_housing(painter);
    Paint_front(painter);
    painter.restore();
}

QIcon Instrument_icon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        QPixmap square(side, side);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        // The picture is wider than tall: full width, centred from top to bottom.
        const double height = side * double(Picture_size.height()) / Picture_size.width();
        Paint_instrument(painter, QRectF(0, (side - height) / 2, side, height));
        painter.end();
        icon.addPixmap(square);
    }
    return icon;
}

// Tab reaches it as it reaches a button: the keyboard opens an instrument as the mouse does.
Instrument_picture::Instrument_picture(QWidget* parent, QSize size) : QWidget(parent) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

// A few pixels clear of the widget's sides, in proportion: the monitor's last column ends at
// the window's edge, where a rail drawn to the very edge looks cut off.
void Instrument_picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double inset = width() * 0.05;
    const double drawn_width = width() - 2 * inset;
    const double drawn_height = drawn_width * Picture_size.height() / Picture_size.width();
    Paint_instrument(painter,
                     QRectF(inset, (height() - drawn_height) / 2, drawn_width, drawn_height));
    if (!hasFocus()) return;
    QPen focus(palette().color(QPalette::Highlight), 2, Qt::DotLine);
    painter.setPen(focus);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void Instrument_picture::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit double_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Instrument_picture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit double_clicked();
}

} // namespace rz
