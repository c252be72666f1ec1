#pragma once
// Dialog Comm: chooses the COM port, 1 to 6.

#include <vector>

#include "core/language.h"
#include "link/port_names.h"
#include "monitor/choice_dialog.h"

class QComboBox;

namespace rz {

class Comm : public Choice_dialog {
    Q_OBJECT
public:
    // A Com_number outside 1 to 6 selects COM1. Beside each port, the device it maps to in
    // the settings folder (ports.ini or the platform's name) and whether it is there now.
    // Below them, the machine's serial ports: one chosen there goes into ports.ini for the
    // chosen COM number when OK closes the dialog.
    Comm(int Com_number, Language language, QWidget* parent = nullptr,
         const QString& folder = QString(), std::vector<Machine_port> machine_ports = {});

    // The port of the selected option button: COM1 gives 1, and so on.
    int com_number() const { return chosen(); }
    // The machine's port chosen for it; empty to leave ports.ini as it is.
    QString chosen_device() const;

private:
    void show_devices(Language language, const QString& folder);
    void list_machine_ports(Language language, const std::vector<Machine_port>& ports);

    QComboBox* machine_ = nullptr;
};

} // namespace rz
