#pragma once
// Tab 5, "Analogica" / "Analog": what the analog output transmits and over which range,
// and the trimming of its zero and full scale against an external meter.

#include <QWidget>

class QLayout;

namespace rz {

class Analog_tab : public QWidget {
    Q_OBJECT
public:
    explicit Analog_tab(QWidget* parent = nullptr);

private:
    QLayout* build_adjustment(const char* minus, const char* down20, const char* down1,
                              const char* field, const char* up1, const char* up20,
                              const char* plus);
};

} // namespace rz
