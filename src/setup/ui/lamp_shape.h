#pragma once
// A status lamp of the frame "Stato Strumento": a round shape, filled when on and
// transparent (outline only) when off, with its caption label enabled or greyed to match.

#include <QColor>
#include <QWidget>

class QLabel;

namespace rz {

class Lamp_shape : public QWidget {
    Q_OBJECT
public:
    Lamp_shape(const QColor& colour, QWidget* parent = nullptr);

    // The label greyed while the lamp is off; it also gives the lamp its accessible name.
    void set_label(QLabel* label);
    void set_on(bool on);
    bool is_on() const { return on_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QLabel* label_ = nullptr;
    bool on_ = false;
};

} // namespace rz
