#pragma once
// The end-to-end tests' user at the setup window's file dialogs and message boxes.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "../support/file_dialog_answer.h"

namespace rz::test {

// Answers every modal dialog that shows while it lives: a file dialog with the next name of
// its list (cancelled when none is left), a message box with OK (or Yes, for a question),
// keeping its text.
class Modal_answerer : public QObject {
public:
    explicit Modal_answerer(QStringList names = {}) : names_(std::move(names)) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &Modal_answerer::answer);
        timer_.start();
    }
    QStringList texts;
    int dialogs = 0;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog answered a moment ago may still be the modal one while it closes.
        if (!modal || !modal->isVisible() || answered_.contains(modal)) return;
        answered_ << modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->button(QMessageBox::Yes))->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++dialogs;
            if (names_.isEmpty()) return dialog->reject();
            Type_and_accept(dialog, names_.takeFirst());
        }
    }
    QStringList names_;
    QList<QPointer<QWidget>> answered_;
    QTimer timer_;
};

} // namespace rz::test
