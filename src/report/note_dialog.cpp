/*
 * Builds the modal notes dialog: one line edit seeded with the given notes, and a default OK
 * button right-aligned below it. Only the OK handler stores the edited text in confirmed_, so Ask
 * returns the text after OK and an empty optional after any other close.
 */
#include "report/note_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/texts.h"
#include "widgets/ui_text.h"

namespace rz {

Note::Note(const std::string& notes, Language language, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Note"));
    setWindowTitle(Ui_text("Note.title", language));
    setModal(true);

    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setAccessibleName(windowTitle());
    // Set before setText, so notes longer than Notes_limit are cut to it as soon as they are
    // shown.
    Text1_->setMaxLength(Notes_limit);
    // Room for the whole text at once, so nothing typed scrolls out of sight.
    Text1_->setMinimumWidth(Text1_->fontMetrics().averageCharWidth() * (Notes_limit + 2));
    Text1_->setText(QString::fromStdString(notes));

    OK_ = new QPushButton(Ui_text("Note.OKButton", language), this);
    OK_->setObjectName(QStringLiteral("OKButton"));
    OK_->setAccessibleName(OK_->text());
    OK_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(OK_);
    layout->addLayout(row);

    connect(OK_, &QPushButton::clicked, this, [this] {
        confirmed_ = Text1_->text().toStdString();
        accept();
    });
}

// The result of exec is ignored; confirmed_ alone tells whether OK was pressed.
std::optional<std::string> Note::Ask(const std::string& notes, Language language, QWidget* parent) {
    Note dialog(notes, language, parent);
    dialog.exec();
    return dialog.confirmed();
}

} // namespace rz
