#pragma once
// The monitor's "Back up", "Compare with backup" and "Restore" items: a folder chosen, the
// job handed to the monitor's loop in place of the polling (which goes on once the job has
// finished), its progress with Cancel, and its summary. A restore first compares and asks.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "bus/backup_swap.h"
#include "bus/bus_job.h"
#include "monitor/bus_job_dialogs.h"
#include "monitor/monitor_board.h"

namespace rz {

class Bus_jobs_flow : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Why the line cannot be used now; empty when it can.
        std::function<QString()> line_problem;
        // The job to the loop, which runs it in place of the polling.
        std::function<void(std::shared_ptr<Bus_job>)> start;
        std::function<std::vector<int>()> ticked;
        // Where a restore's writes are journaled; none: no journal.
        Journal_sink* journal = nullptr;
    };

    Bus_jobs_flow(QWidget* window, Link& link, int timeout_ms, Language language, Hooks hooks);

    void back_up();
    void compare();
    void restore();
    // From the loop's batches.
    void show_progress(const Job_progress& progress);
    bool running() const { return job_ != nullptr; }
    // The monitor is going: the instrument in hand stops at its next request.
    void stop();

    // The dialogs while they are open.
    Job_progress_dialog* progress() const;
    Job_summary_dialog* summary() const;

signals:
    // A job ended and its summary is shown.
    void job_ended();

private:
    enum class Stage { Backup, Compare, Restore_check, Restore };

    QString choose_folder(const QString& title);
    bool folder_refused(const QString& reason);
    bool replace_agreed(const QString& folder);
    void run(Stage stage, Bus_job_plan plan);
    void finished();
    std::optional<Bus_job_plan> folder_job();
    QString title() const;
    QString backup_kept(const Bus_job& job);

    QWidget* window_;
    Link& link_;
    const int timeout_ms_;
    const Language language_;
    Hooks hooks_;
    Stage stage_ = Stage::Backup;
    // The backup's new set, from the choice to the end; it goes after the job, whose files
    // are written into it.
    std::unique_ptr<Backup_swap> backup_;
    std::shared_ptr<Bus_job> job_;
    QPointer<Job_progress_dialog> progress_;
    QPointer<Job_summary_dialog> summary_;
};

} // namespace rz
