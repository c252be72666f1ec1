#pragma once
// A job over the bus: back up, compare or restore the configurations of the instruments at
// the addresses given, one address a step, so that the loop running it can publish progress
// between two instruments and take a cancel there: the instrument in hand always finishes.
// The backup and the restore run the setup window's own save and load flows on each
// instrument.

#include <QString>
#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bus/bus_file_window.h"
#include "bus/config_compare.h"
#include "core/language.h"
#include "files/setup_file.h"
#include "link/link.h"
#include "settings/journal_sink.h"

namespace rz {

enum class Bus_job_kind { Backup, Compare, Restore };

// A setup file as the job takes it: its name and its bytes, read before anything goes on
// the line.
struct Loaded_setup_file {
    std::string name;
    std::string bytes;
};

struct Bus_job_plan {
    Bus_job_kind kind = Bus_job_kind::Backup;
    std::vector<int> addresses;
    std::string folder; // a backup writes its files here
    // Compare and restore: the file for each address.
    std::map<int, Loaded_setup_file> files;
    Language language = Language::English;
    int timeout_ms = 300;
    // Where the writes of a restore are journaled, and who made them; none: no journal.
    Journal_sink* journal = nullptr;
    QString journal_source = QStringLiteral("restore");
};

struct Group_result {
    Group group;
    Group_outcome outcome = Group_outcome::Not_written;
    std::string reason; // why it failed
    bool operator==(const Group_result&) const = default;
};

// What went wrong with an instrument, for a window to say in its own language.
enum class Instrument_problem {
    None,
    No_answer,
    Line_lost,
    Unread,        // the configuration could not be read whole
    Not_written,   // the setup file could not be written (the problem says why)
    Groups_failed, // some group of a restore was not written
};

struct Instrument_result {
    int address = 0;
    std::optional<std::string> version; // none when the instrument did not answer
    Instrument_problem kind = Instrument_problem::None;
    // In English, for backup.txt and the command line; empty when everything went well.
    std::string problem;
    std::string file;                          // the setup file written or read
    std::vector<Field_difference> differences; // compare
    std::vector<Group_result> groups;          // restore, in the order they go out
    // Where a restore left the instrument: the address its file's serial block carries.
    int answers_at = 0;
    bool ok() const { return problem.empty(); }
};

// The order a restore writes the groups: the window's load order, the serial block last,
// because it can move the instrument to another address (or baud rate) for good.
std::vector<Setup_file_write> Restore_order();

class Bus_job {
public:
    Bus_job(Link& link, Bus_job_plan plan) : link_(link), plan_(std::move(plan)) {}

    // The next address; false, with nothing sent, once all were done, the job was
    // cancelled or the line was lost. The files a backup saves are written beside the line's
    // work; once the job has finished, a step has waited for every one and told what failed.
    bool step();
    // Any thread: the instrument in hand finishes, no other starts.
    void cancel() { cancelled_ = true; }
    // Any thread: the instrument in hand stops at its next request (the program is going).
    void stop() { stopped_ = true; }
    bool finished() const;
    bool cancelled() const { return cancelled_; }
    // Stopped while an instrument was in hand: that one may be left half done.
    bool interrupted() const { return interrupted_; }
    bool line_failed() const { return line_failed_; }

    // Waits for the files still being written and tells what failed in their instruments'
    // results. For a job stopped between two steps; the thread that steps it only.
    void wait_for_files();

    const Bus_job_plan& plan() const { return plan_; }
    const std::vector<Instrument_result>& results() const { return results_; }
    // The addresses not reached (cancelled, or the line lost).
    std::vector<int> not_done() const;
    int exchanges() const { return exchanges_; }

private:
    bool greet(Instrument_session& session, Instrument_result& result) const;
    Instrument_result backup(Instrument_session& session);
    Instrument_result compare(Instrument_session& session);
    Instrument_result restore(Instrument_session& session);

    Link& link_;
    const Bus_job_plan plan_;
    std::size_t next_ = 0;
    std::atomic<bool> cancelled_ = false;
    std::atomic<bool> stopped_ = false;
    bool line_failed_ = false;
    bool interrupted_ = false;
    std::vector<Instrument_result> results_;
    int exchanges_ = 0;
    // Files being written, by the index of their instrument's result.
    std::vector<std::pair<std::size_t, std::future<std::optional<std::string>>>> writes_;
};

} // namespace rz
