#pragma once
// The dialogs of the jobs over the bus: their progress, with Cancel (the instrument in hand
// finishes), and their summary; before a restore the summary of the comparison asks whether
// to write.

#include <QDialog>
#include <QProgressDialog>

#include "core/language.h"

class QPlainTextEdit;
class QDialogButtonBox;

namespace rz {

class Job_progress_dialog : public QProgressDialog {
    Q_OBJECT
public:
    Job_progress_dialog(const QString& title, int total, Language language, QWidget* parent);
    void show_done(int done);

private:
    Language language_;
};

class Job_summary_dialog : public QDialog {
    Q_OBJECT
public:
    // With a question, the buttons are Write and Do not write, and accepted() means write.
    Job_summary_dialog(const QString& title, const QString& summary, const QString& question,
                       Language language, QWidget* parent);

    QString summary() const;
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    QPlainTextEdit* text_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace rz
