#include "question_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts.h"

namespace rz {

namespace {

QString Caption(std::string_view window, const char* part, bool english) {
    return QString::fromStdString(Text(std::string(window) + "." + part, english));
}

} // namespace

Question_dialog::Question_dialog(std::string_view window, bool english, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromUtf8(window.data(), qsizetype(window.size())));
    setWindowTitle(Caption(window, "title", english));
    setModal(true);
    auto* text = new QLabel(Caption(window, "Label1", english));
    text->setObjectName("Label1");
    text->setWordWrap(true);
    OK_ = new QPushButton(Caption(window, "OKButton", english));
    OK_->setObjectName("OKButton");
    OK_->setAccessibleName(OK_->text());
    Cancel_ = new QPushButton(Caption(window, "CancelButton", english));
    Cancel_->setObjectName("CancelButton");
    Cancel_->setAccessibleName(Cancel_->text());
    OK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK_);
    buttons->addWidget(Cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);

    connect(OK_, &QPushButton::clicked, this, [this] {
        answer_ = Ok;
        accept();
    });
    connect(Cancel_, &QPushButton::clicked, this, [this] {
        answer_ = No;
        reject();
    });
}

Question_dialog::Answer Question_dialog::Ask(std::string_view window, bool english,
                                             QWidget* parent) {
    Question_dialog dialog(window, english, parent);
    dialog.exec();
    return dialog.answer();
}

} // namespace rz
