#include "lamp_shape.h"

#include <QLabel>
#include <QPainter>

namespace rz {

Lamp_shape::Lamp_shape(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleDescription(QStringLiteral("off"));
}

void Lamp_shape::set_label(QLabel* label) {
    label_ = label;
    label_->setEnabled(on_);
}

// Repainted only when the state changes: the loop reports the lamps every pass.
void Lamp_shape::set_on(bool on) {
    if (label_) label_->setEnabled(on);
    if (on == on_) return;
    on_ = on;
    setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
    update();
}

// As tall as a line of the caption beside it.
QSize Lamp_shape::sizeHint() const {
    const int side = fontMetrics().height();
    return {side, side};
}

void Lamp_shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 2;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(on_ ? QBrush(colour_) : Qt::NoBrush);
    painter.drawEllipse(circle);
}

} // namespace rz
