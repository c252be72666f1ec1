#pragma once
// Test helper: the next modal dialog answered as a user would, as soon as it shows. A message
// box gets OK; any other dialog gets the button of the given name (none when it is empty, for
// a `before` that answers by itself). It looks only while it lives and until its deadline, so
// a dialog that never comes leaves no timer behind it, and what it saw stays in the object.

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace rz::test {

class Next_modal_answer : public QObject {
public:
    // Runs on the dialog before the button is pressed (to choose in it, to check it).
    using Before = std::function<void(QWidget* dialog)>;

    explicit Next_modal_answer(QString button, Before before = {},
                               std::chrono::milliseconds deadline = std::chrono::seconds(15))
        : button_(std::move(button)), before_(std::move(before)), deadline_(deadline) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &Next_modal_answer::look);
        timer_.start();
    }

    bool answered() const { return answered_; }
    // The answered dialog's title.
    const QString& title() const { return title_; }

private:
    void look() {
        if (deadline_.hasExpired()) return timer_.stop();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer_.stop();
        answered_ = true;
        title_ = modal->windowTitle();
        QPointer<QWidget> dialog = modal;
        if (before_) before_(modal);
        if (!dialog || !modal->isVisible()) return;
        // A message box is answered with its standard button: "Yes", "No", or OK by default.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const auto standard = button_ == QLatin1String("Yes")  ? QMessageBox::Yes
                                  : button_ == QLatin1String("No") ? QMessageBox::No
                                                                   : QMessageBox::Ok;
            if (QAbstractButton* button = box->button(standard)) button->click();
            return;
        }
        if (button_.isEmpty()) return;
        if (auto* found = dialog->findChild<QAbstractButton*>(button_)) found->click();
    }

    QString button_;
    Before before_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    QString title_;
    bool answered_ = false;
};

// OK on the next message box only; other modal dialogs are left to other answers.
class Next_message_box_answer : public QObject {
public:
    explicit Next_message_box_answer(std::chrono::milliseconds deadline = std::chrono::seconds(15))
        : deadline_(deadline) {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (deadline_.hasExpired()) return timer_.stop();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            timer_.stop();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

private:
    QDeadlineTimer deadline_;
    QTimer timer_;
};

} // namespace rz::test
