/*
 * Extends the six-option choice dialog into the COM port dialog. Each option stands beside a label
 * with its mapped device and whether that device is there. Below come a combo of the machine's
 * serial ports, a device-server field with Test and a result label, and three spin boxes for the
 * time-outs and the bus pause. Each builder inserts into the left column of the base layout (item
 * 0) at fixed indices, so the constructor's order matters. The device grid goes at 0, the port
 * list at 1-2, the server rows at 3-5 and the times grid at 6, ahead of the trailing stretch.
 */
#include "comm_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "link/device_server_address.h"
#include "link/device_server_probe.h"
#include "link/port_names.h"
#include "widgets/line_messages.h"
#include "widgets/ui_text.h"

namespace rz {

Comm::Comm(int Com_number, Language language, QWidget* parent, const QString& folder,
           std::vector<Machine_port> machine_ports)
    : Choice_dialog("Comm", 6, language, parent), language_(language) {
    show_devices(language, folder);
    list_machine_ports(language, machine_ports);
    add_server(language);
    add_times(language);
    // choose() runs after the options have moved into the grid and selects and focuses the right
    // one; a number outside 1-6 selects COM1.
    choose(Com_number);
}

namespace {

struct Time_field {
    const char* name;
    const char* caption;
    int minimum; // a time-out of 0 would never end; no pause at all is fine
};
// The rows of the times grid, in the order times_ holds them and show_times fills them: monitor
// time-out, setup time-out, bus delay.
constexpr Time_field Time_fields[] = {
    {"MonitorTimeout", "Comm.monitor_timeout", 1},
    {"SetupTimeout", "Comm.setup_timeout", 1},
    {"BusDelay", "Comm.bus_delay", 0},
};

} // namespace

void Comm::add_times(Language language) {
    auto* grid = new QGridLayout;
    // times_ has three slots, one per Time_fields entry, and row indexes both arrays.
    for (std::size_t row = 0; row < times_.size(); ++row) {
        const Time_field& field = Time_fields[row];
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(field.name));
        // The lower bound comes from the field; every field allows up to 60000 ms.
        box->setRange(field.minimum, 60000);
        box->setSuffix(QStringLiteral(" ms"));
        auto* caption = new QLabel(Ui_text(field.caption, language), this);
        caption->setBuddy(box);
        // The spoken accessible name is taken from the caption text.
        box->setAccessibleName(Spoken(caption->text()));
        grid->addWidget(caption, int(row), 0);
        grid->addWidget(box, int(row), 1);
        times_[row] = box;
    }
    // Index 6 puts the grid right after the server's result label and before the trailing stretch.
    static_cast<QBoxLayout*>(layout()->itemAt(0)->layout())->insertLayout(6, grid);
    // The fixed size grows to fit the new rows and never shrinks below the current width.
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

void Comm::show_times(int monitor_timeout, int setup_timeout, int bus_delay) {
    times_[0]->setValue(monitor_timeout);
    times_[1]->setValue(setup_timeout);
    times_[2]->setValue(bus_delay);
}

int Comm::monitor_timeout() const {
    return times_[0]->value();
}

int Comm::setup_timeout() const {
    return times_[1]->value();
}

int Comm::bus_delay() const {
    return times_[2]->value();
}

QString Comm::chosen_device() const {
    const QString server = server_->text().trimmed();
    // The first combo entry holds an empty string as its data. So with nothing typed and that
    // entry chosen, the result is empty.
    return server.isEmpty() ? machine_->currentData().toString() : server;
}

void Comm::accept() {
    const QString server = server_->text().trimmed();
    // An empty field passes; only a typed address must parse. On failure the reason goes under the
    // field and focus returns to it. The base accept is not reached, so the dialog stays open.
    if (!server.isEmpty()) {
        const Device_server_parse parsed = Parse_device_server(server);
        if (!parsed.address) {
            server_found_->setText(Ui_text("Comm.not_found", language_)
                                       .arg(Port_problem_text(server, Port_problem::Bad_address,
                                                              parsed.error, language_)));
            server_->setFocus();
            return;
        }
    }
    Choice_dialog::accept();
}

// Beside the machine's ports: a device server's address, with a button that connects to it as
// the program would and says what it found. What the button tells stays under the field.
void Comm::add_server(Language language) {
    server_ = new QLineEdit(this);
    server_->setObjectName(QStringLiteral("ServerAddress"));
    server_->setPlaceholderText(QStringLiteral("rfc2217://192.168.1.20:4001"));
    auto* caption = new QLabel(Ui_text("Comm.server", language), this);
    caption->setBuddy(server_);
    server_->setAccessibleName(Spoken(caption->text()));
    auto* test = new QPushButton(Ui_text("Comm.test", language), this);
    test->setObjectName(QStringLiteral("TestServer"));
    // With autoDefault off, Test does not become the default button when it has focus, so Enter
    // keeps going to OK.
    test->setAutoDefault(false);
    connect(test, &QPushButton::clicked, this, &Comm::test_server);
    server_found_ = new QLabel(this);
    server_found_->setObjectName(QStringLiteral("ServerFound"));
    server_found_->setWordWrap(true);
    // The text is mouse-selectable so the probe's message can be copied.
    server_found_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* row = new QHBoxLayout;
    row->addWidget(server_, 1);
    row->addWidget(test);
    auto* choices = static_cast<QBoxLayout*>(layout()->itemAt(0)->layout());
    // Indices 3 to 5 follow the machine-port caption and combo at 1 and 2.
    choices->insertWidget(3, caption);
    choices->insertLayout(4, row);
    choices->insertWidget(5, server_found_);
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

// Blocks for at most the connect time-out: the dialog is modal and has nothing else to do.
void Comm::test_server() {
    const QString address = server_->text().trimmed();
    // With nothing typed, nothing is probed and the label keeps its earlier text.
    if (address.isEmpty()) return;
    // A wait cursor covers the blocking probe and is restored before the result is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Device_server_probe probe = Probe_device_server(address);
    QApplication::restoreOverrideCursor();
    server_found_->setText(probe.connected ? Ui_text("Comm.found", language_).arg(probe.found)
                                           : Ui_text("Comm.not_found", language_)
                                                 .arg(Port_problem_text(address, probe.problem,
                                                                        probe.reason, language_)));
    // The accessible name follows the new text, so a screen reader reads the result.
    server_found_->setAccessibleName(server_found_->text());
    // A longer result may wrap onto more lines, so the fixed size is refitted.
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

// The first entry keeps ports.ini as it is; the list is there even when the machine has no
// serial port, so that the dialog says so.
void Comm::list_machine_ports(Language language, const std::vector<Machine_port>& ports) {
    machine_ = new QComboBox(this);
    machine_->setObjectName(QStringLiteral("MachinePort"));
    // The first entry's caption says there are no ports when the list is empty, and otherwise says
    // to keep the current setting.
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
        // Each option leaves the base column for row number-1 of a two-column grid, beside its
        // device label.
        QRadioButton* option = Option(number);
        choices->removeWidget(option);
        const QString device = Port_device(number, folder);
        // Device-server names are labelled as network without any probe. Other devices are checked
        // for presence once, when the dialog is built.
        const char* state = Is_device_server_name(device) ? "Comm.network"
                            : Port_present(device)        ? "Comm.present"
                                                          : "Comm.absent";
        auto* label = new QLabel(Ui_text(state, language).arg(device), this);
        label->setObjectName(QStringLiteral("Device%1").arg(number));
        label->setAccessibleName(label->text());
        grid->addWidget(option, number - 1, 0);
        grid->addWidget(label, number - 1, 1);
    }
    // The grid takes the options' place at the top of the column.
    static_cast<QBoxLayout*>(choices)->insertLayout(0, grid);
    setFixedSize(qMax(sizeHint().width(), width()), sizeHint().height());
}

} // namespace rz
