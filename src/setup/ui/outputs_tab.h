#pragma once
// Tab 3, "Config. Uscite" / "Relay Outputs": one column per relay output, one row per
// setting, both outputs sent together.

#include <QWidget>

namespace rz {

class Outputs_tab : public QWidget {
    Q_OBJECT
public:
    explicit Outputs_tab(QWidget* parent = nullptr);
};

} // namespace rz
