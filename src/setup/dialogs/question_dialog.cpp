/*
 * Builds a modal question from catalogue captions keyed by the window name: the question, a hidden
 * note line, the shared OK/Cancel row and, with With_cancel, a third button in that row. Each
 * button stores its answer before it closes the dialog, so answer_ stays Closed only when the
 * dialog ends another way. The options then move the default button and the starting focus. Ask
 * runs construction, exec and the answer in one call.
 */
#include "question_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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

Question_dialog::Question_dialog(std::string_view window, Language language, QWidget* parent,
                                 int options)
    : QDialog(parent) {
    setObjectName(QString::fromUtf8(window.data(), qsizetype(window.size())));
    setWindowTitle(Caption(window, "title", language));
    setModal(true);
    auto* text = new QLabel(Caption(window, "Label1", language));
    text->setObjectName("Label1");
    text->setWordWrap(true);
    note_ = new QLabel;
    note_->setObjectName("Note");
    note_->setWordWrap(true);
    note_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(note_);
    const Dialog_buttons buttons = Add_dialog_buttons(layout, Caption(window, "OKButton", language),
                                                      Caption(window, "CancelButton", language));
    OK_ = buttons.ok;
    Cancel_ = buttons.cancel;
    // This runs before the default options: Cancel_by_default needs Abort_ to exist, and
    // make_default resets all three buttons.
    if (options & With_cancel) add_abort(layout, Caption(window, "AbortButton", language));
    if (options & No_by_default) make_default(Cancel_);
    // This is applied last, so with both default options set the third button ends as the default.
    if (Abort_ && (options & Cancel_by_default)) make_default(Abort_);

    connect(OK_, &QPushButton::clicked, this, [this] {
        answer_ = Ok;
        accept();
    });
    connect(Cancel_, &QPushButton::clicked, this, [this] {
        answer_ = No;
        reject();
    });
}

// Beside the two answers, in the same row.
void Question_dialog::add_abort(QVBoxLayout* layout, const QString& caption) {
    Abort_ = new QPushButton(caption);
    Abort_->setObjectName("AbortButton");
    Abort_->setAccessibleName(Spoken(caption));
    // Relies on the OK/Cancel row being the layout's last item, as the constructor leaves it right
    // after Add_dialog_buttons.
    auto* row = qobject_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
    row->addWidget(Abort_);
    connect(Abort_, &QPushButton::clicked, this, [this] {
        answer_ = Cancel;
        reject();
    });
}

void Question_dialog::make_default(QPushButton* button) {
    for (QPushButton* other : {OK_, Cancel_, Abort_}) {
        if (!other) continue;
        other->setDefault(false);
        // Clearing autoDefault as well keeps a focused button from taking Enter away from the
        // chosen one.
        other->setAutoDefault(false);
    }
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

void Question_dialog::set_note(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void Question_dialog::keyPressEvent(QKeyEvent* event) {
    // Any other key, and Esc without a third button, goes to QDialog. Its Esc rejects without
    // setting answer_, which stays Closed.
    if (Abort_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Abort_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

Question_dialog::Answer Question_dialog::Ask(std::string_view window, Language language,
                                             QWidget* parent, int options) {
    Question_dialog dialog(window, language, parent, options);
    dialog.exec();
    return dialog.answer();
}

} // namespace rz
