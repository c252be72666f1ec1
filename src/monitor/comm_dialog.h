#pragma once
// Dialog Comm: chooses the COM port, 1 to 6.

#include <array>
#include <vector>

#include "core/language.h"
#include "link/port_names.h"
#include "monitor/choice_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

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
    // The device server's address typed, else the machine's port chosen for it; empty to
    // leave ports.ini as it is.
    QString chosen_device() const;

    // OK with a device server's address that is not well formed says why and stays open.
    void accept() override;

    // The reply time-outs of the monitor and the setup window and the pause between
    // instruments, in ms, as prog.ini's first three lines hold them.
    void show_times(int monitor_timeout, int setup_timeout, int bus_delay);
    int monitor_timeout() const;
    int setup_timeout() const;
    int bus_delay() const;

private:
    void show_devices(Language language, const QString& folder);
    void list_machine_ports(Language language, const std::vector<Machine_port>& ports);
    void add_times(Language language);
    void add_server(Language language);
    void test_server();

    Language language_;
    QComboBox* machine_ = nullptr;
    QLineEdit* server_ = nullptr;
    QLabel* server_found_ = nullptr;
    std::array<QSpinBox*, 3> times_{};
};

} // namespace rz
