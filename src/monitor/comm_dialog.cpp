#include "comm_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include "link/port_names.h"
#include "widgets/ui_text.h"

namespace rz {

Comm::Comm(int Com_number, Language language, QWidget* parent, const QString& folder,
           std::vector<Machine_port> machine_ports)
    : Choice_dialog("Comm", 6, language, parent) {
    show_devices(language, folder);
    list_machine_ports(language, machine_ports);
    choose(Com_number);
}

QString Comm::chosen_device() const {
    return machine_->currentData().toString();
}

// The first entry keeps ports.ini as it is; the list is there even when the machine has no
// serial port, so that the dialog says so.
void Comm::list_machine_ports(Language language, const std::vector<Machine_port>& ports) {
    machine_ = new QComboBox(this);
    machine_->setObjectName(QStringLiteral("MachinePort"));
    machine_->addItem(Ui_text(ports.empty() ? "Comm.no_ports" : "Comm.keep", language), QString());
    for (const Machine_port& port : ports)
        machine_->addItem(Machine_port_text(port), port.device);
    auto* caption = new QLabel(Ui_text("Comm.machine", language), this);
    caption->setBuddy(machine_);
    machine_->setAccessibleName(Spoken(caption->text()));
    auto* choices = static_cast<QBoxLayout*>(layout()->itemAt(0)->layout());
    choices->insertWidget(1, caption);
    choices->insertWidget(2, machine_);
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

// Each option gets its device in a column of its own; the dialog grows to hold them.
void Comm::show_devices(Language language, const QString& folder) {
    auto* grid = new QGridLayout;
    QLayout* choices = layout()->itemAt(0)->layout();
    for (int number = 1; number <= 6; ++number) {
        QRadioButton* option = Option(number);
        choices->removeWidget(option);
        const QString device = Port_device(number, folder);
        const char* state = Port_present(device) ? "Comm.present" : "Comm.absent";
        auto* label = new QLabel(Ui_text(state, language).arg(device), this);
        label->setObjectName(QStringLiteral("Device%1").arg(number));
        label->setAccessibleName(label->text());
        grid->addWidget(option, number - 1, 0);
        grid->addWidget(label, number - 1, 1);
    }
    static_cast<QBoxLayout*>(choices)->insertLayout(0, grid);
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

} // namespace rz
