#pragma once
// The setup window's side of the file flows, answered without a window: the file name is
// the job's, the fields are the session's parameter set, a group is judged by the same rules
// as the window's Send, and every notice is kept for the job's summary.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bus/file_window.h"
#include "bus/instrument_session.h"

namespace rz {

// What became of one group of a restore.
enum class Group_outcome { Not_written, Written, Failed };

// A group of the loaded values as the window's Send would judge it: a field holding a text
// that could not have been typed there, then the group's checks (with the decimals, once
// known). No window is needed, so the bus jobs and the window agree.
Checked_group Check_loaded_group(Group group, const Param_set& values, std::optional<int> decimals);
// The rule of the group's checks that the values break; None when they pass.
Param_fault Loaded_group_fault(Group group, const Param_set& values, std::optional<int> decimals);

class Bus_file_window : public File_window {
public:
    Bus_file_window(Instrument_session& session, Language language, std::string save_name = {})
        : session_(session), language_(language), save_name_(std::move(save_name)) {}

    Language language() const override { return language_; }
    void show_busy(bool) override {}
    std::string choose_open_name() override { return {}; }
    std::string choose_save_name(const std::string&) override { return save_name_; }
    void tell(const File_message& message) override;
    Param_set fields() override { return session_.fields(); }
    void put_values(const std::vector<std::pair<int, std::string>>& lines) override;
    Checked_group check_group(Group group) override;
    void restart() override {}
    std::optional<std::string> save_file(const std::string& name,
                                         const std::string& bytes) override;
    // Where saved files go instead of straight to disk.
    using Saver = std::function<std::optional<std::string>(const std::string&, const std::string&)>;
    void set_saver(Saver saver) { saver_ = std::move(saver); }

    const std::vector<File_message>& messages() const { return messages_; }
    // The groups the load judged, each with its outcome; a group never reached is absent.
    const std::map<Group, Group_outcome>& outcomes() const { return outcomes_; }
    // Why a group failed, in words of the instrument's terms; empty when it did not.
    std::string reason(Group group) const;

private:
    std::string Unsent_reason(Group group) const;

    Instrument_session& session_;
    const Language language_;
    const std::string save_name_;
    std::vector<File_message> messages_;
    std::map<Group, Group_outcome> outcomes_;
    std::map<Group, std::string> reasons_;
    Saver saver_;
};

} // namespace rz
