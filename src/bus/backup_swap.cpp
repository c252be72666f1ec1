#include "bus/backup_swap.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "bus/address_list.h"
#include "bus/backup_folder.h"
#include "bus/backup_log.h"

namespace rz {

namespace fs = std::filesystem;

namespace {

fs::path Fs(const QString& path) {
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

QString Words(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message());
}

// Hidden, and named apart for each run, so that two backups into one folder never share it.
QString New_set_name() {
    return QStringLiteral(".backup-new-%1")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// The files of a backup in a folder: its setup files and backup.txt, backup.txt last.
QStringList Set_files(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (Address_of_backup_file(name.toStdString()) != 0) names << name;
    if (QFileInfo(QDir(folder).filePath(Backup_log_name)).isFile()) names << Backup_log_name;
    return names;
}

// A change the swap made in the backup folder, and how it is undone.
struct Swap_step {
    enum Kind { Set_aside, Replaced, Added };
    QString name;
    Kind kind;
};

// Replaces the earlier set in `folder` with the one in `fresh`. The earlier files are kept in
// `earlier` first (a hard link, or a copy where the file system has none), so that a rename
// failing halfway can put each back; none, or why not and whether the folder is whole again.
class Set_exchange {
public:
    Set_exchange(const QString& folder, const QString& fresh)
        : folder_(folder), fresh_(fresh), earlier_(QDir(fresh).filePath("earlier")),
          incoming_(Set_files(fresh)), outgoing_(Set_files(folder)) {}

    std::optional<QString> run() {
        std::error_code error;
        fs::create_directory(Fs(earlier_.path()), error);
        if (error) return "cannot make " + earlier_.path() + ": " + Words(error);
        for (const QString& name : outgoing_)
            if (incoming_.contains(name))
                if (auto problem = keep(name)) return problem;
        for (const QString& name : outgoing_)
            if (!incoming_.contains(name))
                if (auto problem = move(folder_.filePath(name), earlier_.filePath(name),
                                        {name, Swap_step::Set_aside}))
                    return problem;
        for (const QString& name : incoming_) {
            const auto kind = outgoing_.contains(name) ? Swap_step::Replaced : Swap_step::Added;
            if (auto problem = move(fresh_.filePath(name), folder_.filePath(name), {name, kind}))
                return problem;
        }
        return std::nullopt;
    }

    // After a failed run: false when some earlier file could not be put back.
    bool undone() const { return undone_; }

private:
    std::optional<QString> keep(const QString& name) {
        std::error_code error;
        fs::create_hard_link(Fs(folder_.filePath(name)), Fs(earlier_.filePath(name)), error);
        if (error) {
            error.clear();
            fs::copy_file(Fs(folder_.filePath(name)), Fs(earlier_.filePath(name)), error);
        }
        if (!error) return std::nullopt;
        return "cannot keep the earlier " + name + " aside: " + Words(error);
    }

    std::optional<QString> move(const QString& from, const QString& to, const Swap_step& step) {
        std::error_code error;
        fs::rename(Fs(from), Fs(to), error);
        if (!error) {
            done_.push_back(step);
            return std::nullopt;
        }
        const QString problem = "cannot move " + from + " to " + to + ": " + Words(error);
        undo();
        return problem;
    }

    void undo() {
        for (auto step = done_.rbegin(); step != done_.rend(); ++step) {
            std::error_code error;
            const fs::path in_folder = Fs(folder_.filePath(step->name));
            if (step->kind == Swap_step::Added)
                fs::remove(in_folder, error);
            else
                fs::rename(Fs(earlier_.filePath(step->name)), in_folder, error);
            undone_ = undone_ && !error;
        }
        done_.clear();
    }

    const QDir folder_;
    const QDir fresh_;
    const QDir earlier_;
    const QStringList incoming_;
    const QStringList outgoing_;
    std::vector<Swap_step> done_;
    bool undone_ = true;
};

} // namespace

// A job stopped in the middle of an instrument (Ctrl-C, the program going) says its line
// failed: that instrument's file is not whole either.
QString Job_ended_early(const Bus_job& job) {
    if (job.line_failed() || job.interrupted())
        return QStringLiteral("the line was lost or the job was stopped");
    if (!job.not_done().empty())
        return job.cancelled() ? QStringLiteral("it was cancelled")
                               : QStringLiteral("not every instrument was reached");
    return {};
}

Backup_swap::Backup_swap(const QString& folder)
    : folder_(QDir::cleanPath(folder)), new_set_(QDir(folder_).filePath(New_set_name())) {}

Backup_swap::~Backup_swap() {
    if (prepared_) drop();
}

std::optional<QString> Backup_swap::prepare() {
    if (prepared_) return std::nullopt;
    std::error_code error;
    fs::create_directories(Fs(folder_), error);
    if (error) return "cannot write in " + folder_ + ": " + Words(error);
    fs::create_directory(Fs(new_set_), error);
    if (error) return "cannot write in " + folder_ + ": " + Words(error);
    prepared_ = true;
    return std::nullopt;
}

void Backup_swap::drop() {
    QDir(new_set_).removeRecursively();
    prepared_ = false;
}

Backup_swap::Outcome Backup_swap::finish(const Bus_job& job, const QString& program_version) {
    if (!prepared_) return {Kept::Not_written, "nothing was written in " + folder_, {}};
    const QString kept = Set_files(folder_).isEmpty()
                             ? "nothing was written in " + folder_
                             : "the earlier backup in " + folder_ + " is kept as it was";
    if (const QString why = Job_ended_early(job); !why.isEmpty()) {
        drop();
        return {Kept::Ended_early, "the backup ended early (" + why + "): " + kept, {}};
    }
    const auto failed =
        std::find_if(job.results().begin(), job.results().end(), [](const Instrument_result& r) {
            return r.kind == Instrument_problem::Not_written;
        });
    if (failed != job.results().end()) {
        drop();
        const QString why = QString::fromStdString(failed->problem);
        return {Kept::Not_written, why + ": " + kept, why};
    }
    if (const std::optional<QString> error = Write_backup_log(job, program_version)) {
        drop();
        return {Kept::Not_written, *error + ": " + kept, *error};
    }
    Set_exchange exchange(folder_, new_set_);
    if (const std::optional<QString> problem = exchange.run()) {
        if (!exchange.undone()) {
            // The earlier files that could not go back are still in the new set's folder:
            // it stays for the user.
            prepared_ = false;
            return {Kept::Swap_failed,
                    *problem + "; " + folder_ + " now holds part of each backup, the rest of the " +
                        "earlier one is in " + QDir(new_set_).filePath("earlier"),
                    *problem};
        }
        drop();
        return {Kept::Swap_failed, *problem + ": " + kept, *problem};
    }
    drop();
    return {};
}

} // namespace rz
