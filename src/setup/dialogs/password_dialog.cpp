/*
 * Builds the access-code dialog: a wrapped label, a fixed-pitch field prefilled with "     0", a
 * note and the shared OK/Cancel row. OK runs try_code, which keeps the typed text and accepts when
 * the caller's predicate approves it, or else shows the wrong-code box and leaves the dialog open.
 * Cancel rejects. The dialog filters the field's events so that it can select the field's text
 * each time the field takes the focus.
 */
#include "password_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/texts.h"
#include "setup/dialogs/dialog_buttons.h"
#include "widgets/fixed_pitch_font.h"
#include "widgets/ui_text.h"

namespace rz {

Password_dialog::Password_dialog(Language language,
                                 std::function<bool(const QString&)> accepted_code, QWidget* parent)
    : QDialog(parent), language_(language), accepted_code_(std::move(accepted_code)) {
    setObjectName("Dialog_passw");
    setWindowTitle(Ui_text("Dialog_passw.title", language));
    setModal(true);
    auto* text = new QLabel(Ui_text("Dialog_passw.Label1", language));
    text->setObjectName("Label1");
    text->setWordWrap(true);
    dato_pass_ = new QLineEdit(QStringLiteral("     0"));
    dato_pass_->setObjectName("dato_pass");
    dato_pass_->setFont(Fixed_pitch_font(10, false));
    dato_pass_->setAccessibleName(Ui_text("Dialog_passw.title", language));
    dato_pass_->installEventFilter(this);
    text->setBuddy(dato_pass_);
    auto* erases = new QLabel(Ui_text("Dialog_passw.erases", language));
    erases->setObjectName("Erases");
    erases->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(dato_pass_);
    layout->addWidget(erases);
    const Dialog_buttons buttons =
        Add_dialog_buttons(layout, Ui_text("Dialog_passw.OKButton", language),
                           Ui_text("Dialog_passw.CancelButton", language));
    OK_ = buttons.ok;
    Cancel_ = buttons.cancel;

    connect(OK_, &QPushButton::clicked, this, &Password_dialog::try_code);
    connect(Cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The caret goes to the start of the text when the field takes the focus, with the whole text
// selected from there: a code typed replaces the "     0" instead of landing before it.
bool Password_dialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dato_pass_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, dato_pass_, [this] {
            const int length = int(dato_pass_->text().size());
            // A negative length selects backwards from the end, so the caret lands at 0: "     0"
            // gives setSelection(6, -6).
            dato_pass_->setSelection(length, -length);
        });
    // The event goes on to the base filter rather than being consumed, so the field still handles
    // its focus.
    return QDialog::eventFilter(watched, event);
}

void Password_dialog::try_code() {
    const QString typed = dato_pass_->text();
    // Only an accepted code reaches reset_code_, so Reset_code stays empty after wrong tries,
    // Cancel or closing.
    if (accepted_code_(typed)) {
        reset_code_ = typed;
        accept();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, Ui_text("Msg.wrong_password.title", language_),
                    Ui_text("Msg.wrong_password.text", language_), QMessageBox::Ok, this);
    box.exec();
}

} // namespace rz
