/*
 * Paints a fixed-size red diamond sized from the font, a third smaller than a line of text, and
 * keeps its space in the layout while hidden.
 */
#include "marker_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace rz {

namespace {
const QColor Marker_colour(220, 40, 20);
}

Marker_shape::Marker_shape(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The policy is read back after it is made Fixed, so the retain flag is added to the Fixed
    // policy.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

QSize Marker_shape::sizeHint() const {
    // With a font 15 pixels high the diamond's box is 10 by 10.
    const int side = fontMetrics().height() * 2 / 3;
    return {side, side};
}

// A diamond, so it reads as a mark and not as one more lamp.
void Marker_shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The diamond is inset by one pixel, so antialiased edges are not clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath diamond;
    diamond.moveTo(box.center().x(), box.top());
    diamond.lineTo(box.right(), box.center().y());
    diamond.lineTo(box.center().x(), box.bottom());
    diamond.lineTo(box.left(), box.center().y());
    diamond.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Marker_colour);
    painter.drawPath(diamond);
}

} // namespace rz
