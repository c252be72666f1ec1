// The calibration tab's buttons and the capacity lock, as the setup controller handles them:
// the window changes at once, the commands go to the loop.
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "link/exchange_thread.h"
#include "setup/datasheet_rules.h"
#include "setup/dialogs/question_dialog.h"
#include "setup/setup_controller.h"
#include "setup/setup_loop.h"
#include "setup/ui/entry_handlers.h"
#include "setup/ui/form1.h"
#include "setup/ui/outcome_texts.h"
#include "widgets/ui_text.h"

namespace rz {

void Setup_controller::connect_calibration() {
    connect(window_->control<QPushButton>("Command2"), &QPushButton::clicked, this,
            &Setup_controller::zero_calibration);
    connect(window_->control<QPushButton>("Command3"), &QPushButton::clicked, this,
            &Setup_controller::span_calibration);
    // The error speaks of the text that was there at the press.
    connect(window_->control<QLineEdit>("Campione"), &QLineEdit::textEdited, this,
            [this] { window_->control("SampleError")->hide(); });
    connect(window_->control<QPushButton>("Command28"), &QPushButton::clicked, this,
            &Setup_controller::new_configuration);
    capac_ = window_->control<QLineEdit>("Capac");
    capac_->installEventFilter(this);
}

// Asked by the loop at the moment it calibrates, from the stable flag it read last; closed
// without an answer, the calibration does not go on.
std::function<bool()> Setup_controller::unstable_question() {
    return [this, language = settings_.language()] {
        return thread_
                   ->ask_window<int>([this, language] {
                       return int(Question_dialog::Ask("Unstable", language, window_.get(),
                                                       Question_dialog::No_by_default));
                   })
                   .value_or(Question_dialog::Closed) == Question_dialog::Ok;
    };
}

// A span from no weight, or from one the instrument cannot be given now, is refused at the
// field, before anything reaches the loop; the loop judges it again with the division in
// force when it goes out.
void Setup_controller::span_calibration() {
    auto* field = window_->control<QLineEdit>("Campione");
    const std::string campione = field->text().toStdString();
    const Param_fault fault =
        Sample_weight_fault(campione, window_->weight_scaling().value_or(Scaling{}));
    QWidget* error = window_->control("SampleError");
    error->setVisible(fault == Param_fault::Sample_weight_missing);
    if (fault != Param_fault::None) {
        window_->show_outcome(Span_refused_text(fault, settings_.language()));
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    loop_->post([campione, ask = unstable_question()](Setup_loop& loop) {
        loop.Span_calibration(campione, ask);
    });
}

// The datasheet question is asked by the loop, which holds its pass until the answer, as the
// old modal question held it.
void Setup_controller::zero_calibration() {
    const Param_set values = window_->field_values();
    const Language language = settings_.language();
    loop_->post([this, values, language, unstable = unstable_question()](Setup_loop& loop) {
        loop.Zero_calibration(
            values,
            [this, language] {
                const auto answer = thread_->ask_window<int>([this, language] {
                    return int(Question_dialog::Ask("modteor", language, window_.get()));
                });
                switch (answer.value_or(Question_dialog::Closed)) {
                case Question_dialog::Ok:
                    return Teor_answer::Ok;
                case Question_dialog::No:
                    return Teor_answer::No;
                default:
                    return Teor_answer::Closed;
                }
            },
            unstable);
    });
}

void Setup_controller::new_configuration() {
    window_->control<QLineEdit>("Teonet")->setText("0");
    window_->control<QLineEdit>("Teotara")->setText("0");
    auto* capac = window_->control<QLineEdit>("Capac");
    capac->setEnabled(true);
    window_->control("Command28")->setEnabled(false);
    capac->setFocus();
}

// The capacity is typed only after "New Configuration"; leaving it locks it again, with a
// warning when it changed. A menu opened over it or a switch to another window is no leave:
// the value may be half typed.
bool Setup_controller::eventFilter(QObject* watched, QEvent* event) {
    // Compared by pointer only: the window may be half destroyed when its last focus moves.
    if (!capac_ || watched != capac_) return QObject::eventFilter(watched, event);
    QLineEdit* capac = capac_;
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (focus && Stays_in_window(static_cast<QFocusEvent*>(event)->reason()))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        old_capac_ = Capac_on_focus(capac->text().toStdString());
    } else if (event->type() == QEvent::FocusOut && capac->isEnabled()) {
        const Capac_exit exit = Capac_left(capac->text().toStdString(), old_capac_);
        if (exit == Capac_exit::Keep_focus) return QObject::eventFilter(watched, event);
        if (exit == Capac_exit::Warn_and_lock) {
            const Language language = settings_.language();
            QMessageBox::warning(window_.get(), Ui_text("Msg.capacity.title", language),
                                 Ui_text("Msg.capacity.text", language));
        }
        capac->setEnabled(false);
        window_->control("Command28")->setEnabled(true);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rz
