#pragma once
// A backup folder holds one backup at a time. The new one is written beside the earlier one,
// in a fresh folder inside it, and takes its place only whole: once every setup file and
// backup.txt are written, they replace the earlier set's files one rename each, and the
// earlier addrNN.stp the new backup has none for go. A job that ended early (cancelled, the
// line lost, the program stopped) or a file that could not be written leaves the earlier
// backup as it was, and so does a swap that fails halfway: the earlier files are put back.

#include <QString>
#include <optional>

#include "bus/bus_job.h"

namespace rz {

// Why a job did not go over all its instruments whole; empty when it did.
QString Job_ended_early(const Bus_job& job);

class Backup_swap {
public:
    explicit Backup_swap(const QString& folder);
    // A new set that never took the earlier one's place goes.
    ~Backup_swap();
    Backup_swap(const Backup_swap&) = delete;
    Backup_swap& operator=(const Backup_swap&) = delete;

    // The backup folder, as given.
    const QString& folder() const { return folder_; }
    // Where the job writes the new set; it exists only once prepared.
    const QString& new_set() const { return new_set_; }

    // Once the line is open: the backup folder (made when missing) and the new set's folder
    // in it; the system's reason when either cannot be made. Again: nothing more.
    std::optional<QString> prepare();

    // Why the earlier backup was kept, for a window to say in its own words.
    enum class Kept { Nothing, Ended_early, Not_written, Swap_failed };
    struct Outcome {
        Kept kept = Kept::Nothing; // Nothing: the folder now holds the new backup
        QString problem;           // in English, for the command line; empty when replaced
        QString detail;            // the system's reason, when it gave one
        bool replaced() const { return kept == Kept::Nothing; }
    };
    // After the job, whose files were all waited for: backup.txt beside the new set, then
    // the swap; or the new set dropped, with the reason.
    Outcome finish(const Bus_job& job, const QString& program_version);

private:
    void drop();

    const QString folder_;
    const QString new_set_;
    bool prepared_ = false;
};

} // namespace rz
