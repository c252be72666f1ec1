#include "setup_placeholder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/codec.h"
#include "link/port_names.h"
#include "link/serial_link.h"

namespace rz {

Setup_placeholder::Setup_placeholder(Shared_state& state, const QString& folder, QWidget* parent)
    : QDialog(parent) {
    const bool english = state.settings.english();
    setObjectName("Form1");
    setWindowTitle(english ? "Instrument setup" : "Setup Strumento");
    auto* link = new Serial_link(this);
    const bool opened = link->open(Port_device(state.settings.Com_number, folder)) ==
                        Serial_link::Open_result::Opened;
    QString line = "-";
    if (opened) {
        const auto reply = Exchange(*link, Build_request(state.Current_addr, "07", ""),
                                    state.settings.Setup_timeout);
        if (reply && Reply_ok(*reply, "07"))
            line = QString("0x%1").arg(Reply_status_byte(*reply), 2, 16, QChar('0'));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QString(english ? "Instrument at address %1" : "Strumento all'indirizzo %1")
                       .arg(state.Current_addr)));
    layout->addWidget(
        new QLabel(QString(english ? "Status byte: %1" : "Byte di stato: %1").arg(line)));
    auto* back = new QPushButton(english ? "Back" : "Indietro");
    back->setObjectName("Back");
    layout->addWidget(back);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace rz
