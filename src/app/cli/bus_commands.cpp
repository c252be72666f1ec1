#include "app/cli/bus_commands.h"

#include <QDateTime>
#include <QDir>
#include <optional>
#include <unistd.h>

#include "app/cli/bus_output.h"
#include "app/cli/console_commands.h"
#include "bus/address_list.h"
#include "bus/backup_folder.h"
#include "bus/backup_swap.h"
#include "bus/bus_job.h"
#include "bus/bus_scan.h"
#include "bus/stepping_loop.h"
#include "files/file_access.h"
#include "settings/settings_location.h"

namespace rz {

namespace {

// The job run on the line to its end, `done` told of each instrument as it is done (on the
// exchange thread). False when the port could not be opened.
bool Run_job(const Bus_line& line, Port_link& link, Bus_job& job,
             const std::function<void(const Instrument_result&)>& done) {
    Stepping_loop loop({[&job] { return job.step(); }, [&job] { job.stop(); },
                        [&job] { return job.exchanges(); },
                        [&job, &done] { done(job.results().back()); }});
    QString reason;
    if (Run_on_line(line, link, loop, &reason)) return true;
    Print_message("cannot open " + line.device + ": " + reason);
    return false;
}

// The files of a compare or a restore: the one given, at its address, or those of the
// folder. Empty, with the reason, when one of them is refused.
std::map<int, Loaded_setup_file> Files_of(const Bus_arguments& arguments, QString* refused) {
    if (!arguments.dir.isEmpty()) {
        Folder_files folder = Read_backup_folder(arguments.dir, arguments.addresses);
        for (const QString& name : folder.ignored)
            Print_message(QDir(arguments.dir).filePath(name) +
                          " ignored: a backup's files are named addr01.stp ... addr32.stp");
        *refused = folder.refused;
        return std::move(folder.files);
    }
    std::optional<Loaded_setup_file> file = Read_checked_setup_file(arguments.file, refused);
    if (!file) return {};
    return {{arguments.address, std::move(*file)}};
}

Bus_job_plan Files_job(Bus_job_kind kind, std::map<int, Loaded_setup_file> files,
                       const Bus_line& line) {
    Bus_job_plan plan;
    plan.kind = kind;
    for (const auto& entry : files)
        plan.addresses.push_back(entry.first);
    plan.files = std::move(files);
    plan.timeout_ms = line.setup_timeout_ms;
    return plan;
}

std::string Prefix(const Bus_arguments& arguments, int address) {
    return arguments.dir.isEmpty() ? std::string() : std::to_string(address) + '\t';
}

void Tell_problem(const Instrument_result& result) {
    if (!result.ok())
        Print_message(QString("address %1: %2")
                          .arg(result.address)
                          .arg(QString::fromStdString(result.problem)));
}

QString Group_name(Group group) {
    const std::string_view name = Group_of(group).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

const char* Outcome_word(Group_outcome outcome) {
    switch (outcome) {
    case Group_outcome::Written:
        return "ok";
    case Group_outcome::Failed:
        return "failed";
    case Group_outcome::Not_written:
        break;
    }
    return "not written";
}

void Tell_not_done(const Bus_job& job) {
    for (int address : job.not_done())
        Print_message(QString("address %1: not done, the job ended first").arg(address));
}

} // namespace

int Run_scan(const Bus_line& line) {
    Named_link link;
    Bus_scan scan(link, line.scan_timeout_ms);
    // On a terminal the scan shows where it is: a whole bus of silent addresses takes a while.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    Stepping_loop loop({[&scan] { return scan.step(); }, [&scan] { scan.cancel(); },
                        [&scan] { return scan.exchanges(); },
                        [&scan, terminal] {
                            if (terminal)
                                Print_progress(scan.address_in_hand(), scan.found().size(),
                                               scan.asking_again());
                        }});
    QString reason;
    const bool opened = Run_on_line(line, link, loop, &reason);
    if (terminal) Print_progress_end();
    if (!opened) {
        Print_message("cannot open " + line.device + ": " + reason);
        return Exit_usage;
    }
    for (const Found_instrument& found : scan.found())
        // A version that could not be read shows as "-", as in backup.txt.
        Print_result(std::to_string(found.address) + ' ' +
                     (found.version.empty() ? std::string("-") : found.version));
    if (!scan.line_failed()) return Exit_done;
    Print_message("the line was lost during the scan");
    return Exit_failed;
}

int Run_backup(const Bus_arguments& arguments, const Bus_line& line, const QString& version) {
    Bus_job_plan plan;
    plan.addresses = arguments.addresses.empty() ? line.ticked_addresses() : arguments.addresses;
    if (plan.addresses.empty())
        return Refuse_usage("no address is ticked in Strum.ini: give --addresses LIST");
    // The new set is written beside the folder's backup and takes its place only whole; the
    // folder is made only once the port is open, so a backup that cannot start leaves nothing.
    Backup_swap swap(arguments.dir);
    plan.folder = swap.new_set().toStdString();
    plan.language = arguments.language.value_or(line.settings.language());
    plan.timeout_ms = line.setup_timeout_ms;
    Named_link link;
    Bus_job job(link, plan);
    std::optional<QString> refused;
    Stepping_loop loop({[&job] { return job.step(); },
                        [&job] { job.stop(); },
                        [&job] { return job.exchanges(); },
                        {}},
                       [&] {
                           // Before the first request: a folder that cannot be written stops
                           // the job with nothing sent.
                           if (!refused && (refused = swap.prepare())) job.stop();
                       });
    QString reason;
    if (!Run_on_line(line, link, loop, &reason)) {
        Print_message("cannot open " + line.device + ": " + reason);
        return Exit_usage;
    }
    if (refused) return Refuse_usage(*refused);
    // A file is known to be written only once the job has waited for it: the lines come at
    // the end.
    job.wait_for_files();
    for (const Instrument_result& result : job.results())
        Print_result(result.file + '\t' + result.version.value_or("-") + '\t' +
                     (result.ok() ? std::string("ok") : result.problem));
    Tell_not_done(job);
    if (const Backup_swap::Outcome outcome = swap.finish(job, version); !outcome.replaced()) {
        Print_message(outcome.problem);
        return Exit_failed;
    }
    const bool all =
        job.not_done().empty() && std::all_of(job.results().begin(), job.results().end(),
                                              [](const Instrument_result& r) { return r.ok(); });
    return all ? Exit_done : Exit_failed;
}

int Run_compare(const Bus_arguments& arguments, const Bus_line& line) {
    QString refused;
    std::map<int, Loaded_setup_file> files = Files_of(arguments, &refused);
    if (files.empty()) return Refuse_usage(refused);
    Named_link link;
    Bus_job job(link, Files_job(Bus_job_kind::Compare, std::move(files), line));
    bool failed = false;
    bool differ = false;
    const bool ran = Run_job(line, link, job, [&](const Instrument_result& result) {
        Tell_problem(result);
        failed = failed || !result.ok();
        // An instrument found equal says so: silence would look like one never compared.
        if (result.ok() && result.differences.empty())
            Print_result(Prefix(arguments, result.address) + "same");
        for (const Field_difference& field : result.differences) {
            differ = true;
            Print_result(Prefix(arguments, result.address) + field.caption + '\t' +
                         field.instrument + '\t' + field.file);
        }
    });
    if (!ran) return Exit_usage;
    Tell_not_done(job);
    if (failed || !job.not_done().empty()) return Exit_failed;
    return differ ? Exit_differences : Exit_done;
}

int Run_restore(const Bus_arguments& arguments, const Bus_line& line) {
    QString refused;
    std::map<int, Loaded_setup_file> files = Files_of(arguments, &refused);
    if (files.empty()) return Refuse_usage(refused);
    Named_link link;
    Bus_job_plan plan = Files_job(Bus_job_kind::Restore, std::move(files), line);
    const std::unique_ptr<Journal_writer> journal = Open_journal(line);
    plan.journal = journal.get();
    plan.journal_source = QStringLiteral("raduzeze-bus restore");
    Bus_job job(link, std::move(plan));
    bool failed = false;
    const bool ran = Run_job(line, link, job, [&](const Instrument_result& result) {
        failed = failed || !result.ok();
        for (const Group_result& group : result.groups) {
            Print_result(Prefix(arguments, result.address) + Group_name(group.group).toStdString() +
                         '\t' + Outcome_word(group.outcome));
            if (!group.reason.empty())
                Print_message(
                    QString("address %1, %2: %3")
                        .arg(result.address)
                        .arg(Group_name(group.group), QString::fromStdString(group.reason)));
        }
        Tell_problem(result);
        if (result.answers_at != 0 && result.answers_at != result.address)
            Print_message(QString("the instrument at address %1 now answers at address %2")
                              .arg(result.address)
                              .arg(result.answers_at));
    });
    if (!ran) return Exit_usage;
    Tell_not_done(job);
    return failed || !job.not_done().empty() ? Exit_failed : Exit_done;
}

} // namespace rz
