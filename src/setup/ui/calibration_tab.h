#pragma once
// Tab 1, "Taratura" / "Calibration": zero with the scale unloaded, full scale with a sample
// weight.

#include <QWidget>

namespace rz {

class Calibration_tab : public QWidget {
    Q_OBJECT
public:
    explicit Calibration_tab(QWidget* parent = nullptr);

private:
    QWidget* build_zero();
    QWidget* build_full_scale();
};

} // namespace rz
