/*
 * Two dialogs for a job that runs over many instruments. The progress dialog counts steps and
 * stays open until the job closes it. The summary dialog shows the job's report as read-only text.
 * When it is given a question, it asks whether to write and makes the refusal the default; without
 * one, it offers only a close button.
 */
#include "monitor/bus_job_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/title_width.h"
#include "widgets/ui_text.h"

namespace rz {

Job_progress_dialog::Job_progress_dialog(const QString& title, int total, Language language,
                                         QWidget* parent)
    : QProgressDialog(parent), language_(language) {
    setObjectName(QStringLiteral("job_progress"));
    setWindowTitle(title);
    setAccessibleName(title);
    setCancelButtonText(Ui_text("Jobs.cancel", language));
    Fit_width_to_title(*this);
    setRange(0, total);
    // A minimum duration of zero shows the dialog at once rather than after QProgressDialog's
    // usual delay.
    setMinimumDuration(0);
    // The dialog stays until the job says it has finished, whatever the bar shows.
    setAutoReset(false);
    setAutoClose(false);
    // Sets the first label so the dialog never appears with empty text.
    show_done(0);
}

void Job_progress_dialog::show_done(int done) {
    setValue(done);
    // The label names the step under way, done + 1, capped at the total. Example: with a total of
    // 5, done 0 gives the arguments 1 and 5, and done 5 gives 5 and 5.
    const QString text =
        Ui_text("Jobs.progress", language_).arg(std::min(done + 1, maximum())).arg(maximum());
    setLabelText(text);
    setAccessibleDescription(text);
}

Job_summary_dialog::Job_summary_dialog(const QString& title, const QString& summary,
                                       const QString& question, Language language, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("job_summary"));
    setWindowTitle(title);
    setAccessibleName(title);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(summary, this);
    text_->setObjectName(QStringLiteral("job_summary_text"));
    text_->setAccessibleName(title);
    text_->setReadOnly(true);
    text_->setMinimumSize(520, 320);
    layout->addWidget(text_);
    // The question label is added only when there is a question, and it sits between the report
    // and the buttons.
    if (!question.isEmpty()) {
        auto* asked = new QLabel(question, this);
        asked->setObjectName(QStringLiteral("job_question"));
        asked->setAccessibleName(question);
        layout->addWidget(asked);
    }
    buttons_ = new QDialogButtonBox(this);
    // Each button takes its translated text, an object name to find it by, and that same text as
    // its accessible name.
    const auto add = [this, language](const char* key, QDialogButtonBox::ButtonRole role,
                                      const char* name) {
        QPushButton* button = buttons_->addButton(Ui_text(key, language), role);
        button->setObjectName(QString::fromLatin1(name));
        button->setAccessibleName(button->text());
        return button;
    };
    if (question.isEmpty()) {
        add("Jobs.close", QDialogButtonBox::AcceptRole, "close");
    } else {
        // Writing into every instrument takes a deliberate press: Enter or Esc writes nothing.
        add("Jobs.write", QDialogButtonBox::AcceptRole, "write")->setAutoDefault(false);
        QPushButton* keep = add("Jobs.dont_write", QDialogButtonBox::RejectRole, "dont_write");
        keep->setDefault(true);
        keep->setFocus();
    }
    // The buttons' roles map onto accept and reject, so the dialog's result tells the caller
    // whether to write.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
}

QString Job_summary_dialog::summary() const {
    // Returns the text as displayed; the editor is read-only, so it is the summary the dialog was
    // given.
    return text_->toPlainText();
}

} // namespace rz
