#include "monitor/bus_jobs_flow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "bus/backup_folder.h"
#include "bus/backup_swap.h"
#include "monitor/bus_job_summary.h"
#include "widgets/recent_folders.h"
#include "widgets/ui_text.h"

namespace rz {

Bus_jobs_flow::Bus_jobs_flow(QWidget* window, Link& link, int timeout_ms, Language language,
                             Hooks hooks)
    : QObject(window), window_(window), link_(link), timeout_ms_(timeout_ms), language_(language),
      hooks_(std::move(hooks)) {}

QString Bus_jobs_flow::title() const {
    switch (stage_) {
    case Stage::Backup:
        return Ui_text("Jobs.backup.title", language_);
    case Stage::Compare:
        return Ui_text("Jobs.compare.title", language_);
    case Stage::Restore_check:
    case Stage::Restore:
        break;
    }
    return Ui_text("Jobs.restore.title", language_);
}

// Qt's own dialog, the same on every desktop, which the tests can drive too.
QString Bus_jobs_flow::choose_folder(const QString& title) {
    QFileDialog dialog(window_, title, Start_folder(File_kind::Backup_folder));
    dialog.setObjectName(QStringLiteral("bus_folder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString folder = dialog.selectedFiles().constFirst();
    Remember_folder(File_kind::Backup_folder, folder);
    return folder;
}

bool Bus_jobs_flow::folder_refused(const QString& reason) {
    if (reason.isEmpty()) return false;
    QMessageBox::warning(window_, title(), Ui_text("Jobs.folder_refused", language_).arg(reason));
    return true;
}

void Bus_jobs_flow::back_up() {
    if (running()) return;
    stage_ = Stage::Backup;
    Bus_job_plan plan;
    plan.kind = Bus_job_kind::Backup;
    plan.addresses = hooks_.ticked();
    if (plan.addresses.empty()) {
        QMessageBox::warning(window_, title(), Ui_text("Jobs.no_ticked", language_));
        return;
    }
    const QString folder = choose_folder(title());
    if (folder.isEmpty()) return;
    if (!replace_agreed(folder)) return;
    // Nothing is made in the folder before the line is known to be usable (run()).
    backup_ = std::make_unique<Backup_swap>(folder);
    plan.folder = backup_->new_set().toStdString();
    run(Stage::Backup, std::move(plan));
}

// A folder holding a backup is replaced only when the user says so, having seen its date.
bool Bus_jobs_flow::replace_agreed(const QString& folder) {
    const std::optional<QString> date = Earlier_backup_date(folder);
    if (!date) return true;
    return QMessageBox::question(
               window_, title(), Ui_text("Jobs.replace_backup", language_).arg(*date),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The folder's setup files, to compare with the instruments at their addresses; none when the
// user cancelled or the folder cannot be used.
std::optional<Bus_job_plan> Bus_jobs_flow::folder_job() {
    const QString folder = choose_folder(title());
    if (folder.isEmpty()) return std::nullopt;
    Folder_files files = Read_backup_folder(folder, {});
    if (folder_refused(files.refused)) return std::nullopt;
    // A file the job leaves out is named before the job, not found missing afterwards.
    if (!files.ignored.empty()) {
        QStringList names(files.ignored.begin(), files.ignored.end());
        QMessageBox::information(window_, title(),
                                 Ui_text("Jobs.files_ignored", language_).arg(names.join('\n')));
    }
    Bus_job_plan plan;
    plan.kind = Bus_job_kind::Compare;
    plan.folder = folder.toStdString();
    for (const auto& entry : files.files)
        plan.addresses.push_back(entry.first);
    plan.files = std::move(files.files);
    return plan;
}

void Bus_jobs_flow::compare() {
    if (running()) return;
    stage_ = Stage::Compare;
    if (std::optional<Bus_job_plan> plan = folder_job()) run(Stage::Compare, std::move(*plan));
}

// The comparison first: the user sees what would change before anything is written.
void Bus_jobs_flow::restore() {
    if (running()) return;
    stage_ = Stage::Restore_check;
    if (std::optional<Bus_job_plan> plan = folder_job())
        run(Stage::Restore_check, std::move(*plan));
}

Job_progress_dialog* Bus_jobs_flow::progress() const {
    return progress_.data();
}

Job_summary_dialog* Bus_jobs_flow::summary() const {
    return summary_.data();
}

void Bus_jobs_flow::stop() {
    if (job_) job_->stop();
}

void Bus_jobs_flow::run(Stage stage, Bus_job_plan plan) {
    if (const QString problem = hooks_.line_problem(); !problem.isEmpty()) {
        QMessageBox::warning(window_, title(), Ui_text("Jobs.no_line", language_).arg(problem));
        return;
    }
    if (stage == Stage::Backup)
        if (const std::optional<QString> refused = backup_->prepare())
            if (folder_refused(*refused)) return;
    stage_ = stage;
    plan.language = language_;
    plan.timeout_ms = timeout_ms_;
    plan.journal = hooks_.journal;
    job_ = std::make_shared<Bus_job>(link_, std::move(plan));
    auto* progress = new Job_progress_dialog(
        title(), static_cast<int>(job_->plan().addresses.size()), language_, window_);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowModality(Qt::WindowModal);
    // The Cancel button, Esc and closing the dialog all let the instrument in hand finish.
    connect(progress, &QProgressDialog::canceled, this, [job = job_] { job->cancel(); });
    connect(progress, &QDialog::rejected, this, [job = job_] { job->cancel(); });
    progress_ = progress;
    progress->open();
    hooks_.start(job_);
}

// The new backup in place of the earlier one, or why the earlier one is kept as it was.
QString Bus_jobs_flow::backup_kept(const Bus_job& job) {
    const std::unique_ptr<Backup_swap> backup = std::move(backup_);
    const Backup_swap::Outcome outcome =
        backup->finish(job, QCoreApplication::applicationVersion());
    const QString where = QDir::toNativeSeparators(backup->folder());
    switch (outcome.kept) {
    case Backup_swap::Kept::Nothing:
        return {};
    case Backup_swap::Kept::Ended_early:
        return "\n\n" + Ui_text("Jobs.backup.ended_early", language_).arg(where);
    case Backup_swap::Kept::Not_written:
        return "\n\n" + Ui_text("Jobs.backup.not_written", language_).arg(where) +
               (outcome.detail.isEmpty() ? QString() : "\n" + outcome.detail);
    case Backup_swap::Kept::Swap_failed:
        break;
    }
    return "\n\n" + Ui_text("Jobs.backup.swap_failed", language_).arg(where, outcome.problem);
}

void Bus_jobs_flow::show_progress(const Job_progress& progress) {
    if (progress_) progress_->show_done(progress.done);
    if (progress.finished) finished();
}

void Bus_jobs_flow::finished() {
    const std::shared_ptr<Bus_job> job = std::move(job_);
    if (!job) return;
    // Judged before the progress goes: closing it counts as its Cancel.
    const bool ask = stage_ == Stage::Restore_check && !job->cancelled() && !job->line_failed();
    if (Job_progress_dialog* progress = progress_) progress->close();
    const QString folder =
        stage_ == Stage::Backup ? backup_->folder() : QString::fromStdString(job->plan().folder);
    QString summary = Job_summary(*job, folder, language_);
    if (stage_ == Stage::Backup) summary += backup_kept(*job);
    auto* dialog = new Job_summary_dialog(
        title(), summary, ask ? Ui_text("Jobs.restore.question", language_) : QString(), language_,
        window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (ask) {
        Bus_job_plan plan = job->plan();
        plan.kind = Bus_job_kind::Restore;
        connect(dialog, &QDialog::accepted, this, [this, plan] { run(Stage::Restore, plan); });
    }
    summary_ = dialog;
    dialog->open();
    emit job_ended();
}

} // namespace rz
