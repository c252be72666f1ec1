#pragma once
// Tab 4, "Seriale" / "Serial": the Com1 line and protocol, the instrument's address and the
// second channel (Profibus / DeviceNet).

#include <QWidget>

namespace rz {

class Serial_tab : public QWidget {
    Q_OBJECT
public:
    explicit Serial_tab(QWidget* parent = nullptr);
};

} // namespace rz
