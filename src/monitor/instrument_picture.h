#pragma once
// The small picture of a weight transmitter that stands for an instrument on the bus.
// Drawn rather than loaded, so the program needs no image files beside it.

#include <QIcon>
#include <QSize>
#include <QWidget>

class QPainter;
class QRectF;

namespace rz {

inline constexpr QSize Picture_size{74, 47};

// Draws the transmitter into target, scaled from its 74 x 47 design.
void Paint_instrument(QPainter& painter, const QRectF& target);

// The same transmitter as the windows' icon, as the menu entry's SVG shows it.
QIcon Instrument_icon();

class Instrument_picture : public QWidget {
    Q_OBJECT
public:
    explicit Instrument_picture(QWidget* parent = nullptr, QSize size = Picture_size);

signals:
    // A double click, or Enter while it has the focus.
    void double_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace rz
