#pragma once
// Tab 0, "Costanti Peso" / "Configuration": the load cells' datasheet values, the display
// division, the operating mode, and the live input signal and counts for reference.

#include <QWidget>

namespace rz {

class Configuration_tab : public QWidget {
    Q_OBJECT
public:
    explicit Configuration_tab(QWidget* parent = nullptr);
};

} // namespace rz
