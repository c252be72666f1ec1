#pragma once
// Tab 2, "Param. Peso" / "Parameters": filter, motion band, auto zero, zero tracking and
// zero band.

#include <QWidget>

namespace rz {

class Parameters_tab : public QWidget {
    Q_OBJECT
public:
    explicit Parameters_tab(QWidget* parent = nullptr);
};

} // namespace rz
