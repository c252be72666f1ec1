/*
 * Builds the closing row of a setup dialog: two buttons named by a helper, pushed right by a
 * stretch and appended to the caller's layout, with OK as the default.
 */
#include "dialog_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace rz {

namespace {

QPushButton* Named_button(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

Dialog_buttons Add_dialog_buttons(QBoxLayout* layout, const QString& ok, const QString& cancel) {
    const Dialog_buttons buttons{Named_button("OKButton", ok),
                                 Named_button("CancelButton", cancel)};
    buttons.ok->setDefault(true);
    auto* row = new QHBoxLayout;
    // The stretch goes in first, so both buttons sit at the right edge.
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    return buttons;
}

} // namespace rz
