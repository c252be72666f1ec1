#pragma once
// The small mark beside a Send button that says "this group was changed and not sent yet".
// It keeps its room while hidden, so the button beside it does not move when it appears.

#include <QWidget>

namespace rz {

class Marker_shape : public QWidget {
    Q_OBJECT
public:
    explicit Marker_shape(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace rz
