#pragma once
// The area of the setup window that is always there: the weight and which weight it is,
// the state lamps, the address, the inputs, the version, the two set-points and the button
// that enters and leaves setup mode.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace rz {

class Status_area : public QWidget {
    Q_OBJECT
public:
    explicit Status_area(QWidget* parent = nullptr);

    // Label1 names the weight in Peso; the box is named after it too.
    void show_weight_caption(const QString& caption);

private:
    QWidget* build_weight();
    QWidget* build_display_choice();
    QWidget* build_lamps();
    QWidget* build_boxes();

    QLabel* Label1_ = nullptr;
    QLineEdit* Peso_ = nullptr;
};

} // namespace rz
