#pragma once
// Dialog Comm: chooses the COM port, 1 to 6.

#include "core/language.h"
#include "monitor/choice_dialog.h"

namespace rz {

class Comm : public Choice_dialog {
    Q_OBJECT
public:
    // A Com_number outside 1 to 6 selects COM1. Beside each port, the device it maps to in
    // the settings folder (ports.ini or the platform's name) and whether it is there now.
    Comm(int Com_number, Language language, QWidget* parent = nullptr,
         const QString& folder = QString());

    // The port of the selected option button: COM1 gives 1, and so on.
    int com_number() const { return chosen(); }

private:
    void show_devices(Language language, const QString& folder);
};

} // namespace rz
