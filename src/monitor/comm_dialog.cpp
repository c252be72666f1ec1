#include "comm_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

#include "link/port_names.h"
#include "widgets/ui_text.h"

namespace rz {

Comm::Comm(int Com_number, Language language, QWidget* parent, const QString& folder)
    : Choice_dialog("Comm", 6, language, parent) {
    show_devices(language, folder);
    choose(Com_number);
}

// Each option gets its device in a column of its own; the dialog grows to hold them.
void Comm::show_devices(Language language, const QString& folder) {
    auto* grid = new QGridLayout;
    QLayout* choices = Option(1)->parentWidget()->layout()->itemAt(0)->layout();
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
