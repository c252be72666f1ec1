/*
 * Builds a modal dialog of numbered radio options with OK and Cancel. Every caption is looked up
 * under the window name as a prefix. The options stand in a column on the left and the two buttons
 * in a column on the right. Subclasses read the selection with chosen() and set it with choose(),
 * numbering from 1.
 */
#include "choice_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>

#include "widgets/ui_text.h"

namespace rz {

Choice_dialog::Choice_dialog(std::string_view window, int options, Language language,
                             QWidget* parent)
    : QDialog(parent) {
    const std::string prefix = std::string(window) + '.';
    // The object names match the catalogue row names: the window name, "OptionN", "OKButton" and
    // "CancelButton".
    setObjectName(QString::fromUtf8(window.data(), int(window.size())));
    setWindowTitle(Ui_text(prefix + "title", language));
    setModal(true);

    auto* choices = new QVBoxLayout;
    for (int number = 1; number <= options; ++number) {
        const std::string name = "Option" + std::to_string(number);
        // The options share this parent, so as auto-exclusive radio buttons only one of them can
        // be checked at a time.
        auto* option = new QRadioButton(Ui_text(prefix + name, language), this);
        option->setObjectName(QString::fromStdString(name));
        choices->addWidget(option);
        options_.push_back(option);
    }
    choices->addStretch();

    OK_ = new QPushButton(Ui_text(prefix + "OKButton", language), this);
    OK_->setObjectName(QStringLiteral("OKButton"));
    OK_->setDefault(true);
    Cancel_ = new QPushButton(Ui_text(prefix + "CancelButton", language), this);
    Cancel_->setObjectName(QStringLiteral("CancelButton"));
    connect(OK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OK_);
    buttons->addWidget(Cancel_);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices);
    layout->addSpacing(24);
    layout->addLayout(buttons);
    // Wide enough for the title bar to show the whole title beside its buttons.
    const int title_width = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    // The fixed size is the wider of the layout's hint and the title width. Subclasses that add
    // rows refit it themselves.
    setFixedSize(qMax(sizeHint().width(), title_width), sizeHint().height());
    // Option1 starts selected, so chosen() has an answer before the user picks.
    choose(1);
}

int Choice_dialog::chosen() const {
    for (std::size_t k = 0; k < options_.size(); ++k)
        if (options_[k]->isChecked()) return int(k) + 1;
    // With no button checked, the answer falls back to 1.
    return 1;
}

void Choice_dialog::choose(int number) {
    // An out-of-range number, for example 0 or 7 with six options, becomes 1, so Option() is never
    // asked for a missing index.
    if (number < 1 || number > int(options_.size())) number = 1;
    Option(number)->setChecked(true);
    // The keyboard starts on the choice in force: arrows move from it, Enter keeps it.
    Option(number)->setFocus(Qt::OtherFocusReason);
}

} // namespace rz
