#include "question_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts.h"
#include "setup/dialogs/dialog_buttons.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

QString Caption(std::string_view window, const char* part, Language language) {
    return Ui_text(std::string(window) + "." + part, language);
}

} // namespace

Question_dialog::Question_dialog(std::string_view window, Language language, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromUtf8(window.data(), qsizetype(window.size())));
    setWindowTitle(Caption(window, "title", language));
    setModal(true);
    auto* text = new QLabel(Caption(window, "Label1", language));
    text->setObjectName("Label1");
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    const Dialog_buttons buttons = Add_dialog_buttons(layout, Caption(window, "OKButton", language),
                                                      Caption(window, "CancelButton", language));
    OK_ = buttons.ok;
    Cancel_ = buttons.cancel;

    connect(OK_, &QPushButton::clicked, this, [this] {
        answer_ = Ok;
        accept();
    });
    connect(Cancel_, &QPushButton::clicked, this, [this] {
        answer_ = No;
        reject();
    });
}

Question_dialog::Answer Question_dialog::Ask(std::string_view window, Language language,
                                             QWidget* parent) {
    Question_dialog dialog(window, language, parent);
    dialog.exec();
    return dialog.answer();
}

} // namespace rz
