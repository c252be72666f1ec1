#include "bus/bus_job.h"

#include <QDir>
#include <algorithm>

#include "bus/address_list.h"
#include "bus/setup_file_flows.h"
#include "files/file_access.h"

namespace rz {

namespace {

constexpr const char* No_answer = "no answer";
constexpr const char* Line_lost = "the line was lost";
constexpr const char* Unread = "the configuration could not be read whole";

std::string Message_problem(const File_message& message) {
    const auto detail = [&message](std::size_t index) {
        return index < message.details.size() ? message.details[index] : std::string();
    };
    switch (message.notice) {
    case File_notice::Save_unread:
        return "the configuration could not be read whole";
    case File_notice::Write_failed:
        return "cannot write " + detail(0) + ": " + detail(1);
    case File_notice::Not_setup:
        return detail(0) + " is not a setup file (line " + detail(1) + ")";
    case File_notice::Ends_early:
        return detail(0) + " ends after line " + detail(1);
    case File_notice::Too_long:
    case File_notice::Open_failed:
    case File_notice::Group_failed:
        break;
    }
    return {};
}

} // namespace

std::vector<Setup_file_write> Restore_order() {
    std::vector<Setup_file_write> order(Setup_file_writes().begin(), Setup_file_writes().end());
    std::stable_partition(order.begin(), order.end(), [](const Setup_file_write& write) {
        return write.group != Group::Serial;
    });
    return order;
}

bool Bus_job::finished() const {
    return cancelled_ || stopped_ || line_failed_ || next_ >= plan_.addresses.size();
}

std::vector<int> Bus_job::not_done() const {
    return {plan_.addresses.begin() + static_cast<std::ptrdiff_t>(results_.size()),
            plan_.addresses.end()};
}

bool Bus_job::step() {
    if (finished()) {
        wait_for_files();
        return false;
    }
    const int address = plan_.addresses[next_++];
    Instrument_session session(link_, address, plan_.timeout_ms,
                               [this] { return stopped_.load(); });
    session.keep_journal(plan_.journal, plan_.journal_source);
    Instrument_result result;
    switch (plan_.kind) {
    case Bus_job_kind::Backup:
        result = backup(session);
        break;
    case Bus_job_kind::Compare:
        result = compare(session);
        break;
    case Bus_job_kind::Restore:
        result = restore(session);
        break;
    }
    result.address = address;
    interrupted_ = interrupted_ || stopped_;
    if (session.line_failed()) {
        line_failed_ = true;
        result.kind = Instrument_problem::Line_lost;
        result.problem = Line_lost;
    }
    exchanges_ += session.exchanges();
    results_.push_back(std::move(result));
    // The last instrument, or a job stopped or cancelled meanwhile: whoever reads the results
    // next finds every file's outcome in them.
    if (finished()) wait_for_files();
    return true;
}

// What the setup window has read before its file flows start: the version, which tells
// whether the instrument answers at all, the division and the set-points. False, with the
// problem told, when it is silent, or when a backup or a compare, which take what is read
// as the instrument's configuration, could not read the division and the set-points.
bool Bus_job::greet(Instrument_session& session, Instrument_result& result) const {
    result.version = session.read_version();
    if (!result.version) {
        result.kind = Instrument_problem::No_answer;
        result.problem = No_answer;
        return false;
    }
    // A restore encodes its weights only with the division read after its own is written.
    const bool read = session.read_division() && session.read_setpoints();
    if (read || plan_.kind == Bus_job_kind::Restore) return true;
    result.kind = Instrument_problem::Unread;
    result.problem = Unread;
    return false;
}

// A file whose write failed makes its instrument's backup fail, with the system's words.
void Bus_job::wait_for_files() {
    for (auto& [index, write] : writes_) {
        const std::optional<std::string> error = write.get();
        Instrument_result& result = results_[index];
        if (!error || !result.ok()) continue;
        result.kind = Instrument_problem::Not_written;
        result.problem = "cannot write " + result.file + ": " + *error;
    }
    writes_.clear();
}

Instrument_result Bus_job::backup(Instrument_session& session) {
    Instrument_result result;
    result.file = Backup_file_name(session.address());
    if (!greet(session, result)) return result;
    const QString path =
        QDir(QString::fromStdString(plan_.folder)).filePath(QString::fromStdString(result.file));
    Bus_file_window window(session, plan_.language, path.toStdString());
    // The disk's own pace (a commit waits for it) keeps the next instrument off the line no
    // longer: the file is written while the line goes on.
    window.set_saver([this](const std::string& name, const std::string& bytes) {
        writes_.emplace_back(results_.size(),
                             std::async(std::launch::async, Write_file_whole, name, bytes));
        return std::optional<std::string>();
    });
    Save_flow(session, window);
    for (const File_message& message : window.messages())
        if (result.problem.empty()) result.problem = Message_problem(message);
    if (!result.problem.empty())
        result.kind = window.messages().front().notice == File_notice::Save_unread
                          ? Instrument_problem::Unread
                          : Instrument_problem::Not_written;
    return result;
}

Instrument_result Bus_job::compare(Instrument_session& session) {
    Instrument_result result;
    const Loaded_setup_file& file = plan_.files.at(session.address());
    result.file = file.name;
    if (!greet(session, result)) return result;
    if (!session.read_all_groups()) {
        result.kind = Instrument_problem::Unread;
        result.problem = Unread;
        return result;
    }
    result.differences =
        Compare_configuration(session.fields(), Read_setup_file(file.bytes).values, plan_.language);
    return result;
}

Instrument_result Bus_job::restore(Instrument_session& session) {
    Instrument_result result;
    const Loaded_setup_file& file = plan_.files.at(session.address());
    result.file = file.name;
    const std::vector<Setup_file_write> order = Restore_order();
    Bus_file_window window(session, plan_.language);
    if (greet(session, result)) Load_setup_file(session, window, file.name, file.bytes, order);
    for (const Setup_file_write& write : order) {
        const auto found = window.outcomes().find(write.group);
        const Group_outcome outcome =
            found == window.outcomes().end() ? Group_outcome::Not_written : found->second;
        result.groups.push_back({write.group, outcome, window.reason(write.group)});
        if (outcome != Group_outcome::Written && result.problem.empty()) {
            result.kind = Instrument_problem::Groups_failed;
            result.problem = "not every group was written";
        }
    }
    result.answers_at = session.address();
    return result;
}

} // namespace rz
