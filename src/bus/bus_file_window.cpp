/*
 * Judges a restore's groups without a window and keeps what the file flows report.
 * Check_loaded_group first looks for a field whose text the window would not let go, then runs the
 * group's checks. check_group records Written or Failed from that result, and tell records the
 * failures reported later by a Group_failed notice. The outcomes_ and reasons_ maps are shared by
 * check_group, tell and reason. Unsent_reason reads the session's state at the moment it is
 * called, so it describes only the most recent exchange.
 */
#include "bus/bus_file_window.h"

#include "core/entry_rules.h"
#include "files/setup_file.h"

namespace rz {

namespace {

// The field of the group that would keep the focus with its text, and that text.
std::optional<std::pair<std::string, std::string>> Unacceptable_field(Group group,
                                                                      const Param_set& values) {
    // A field with no text member is judged as an empty text.
    const auto text_of = [&values](std::string_view field) {
        const std::string* text = Text_member(values, field);
        return text ? *text : std::string();
    };
    // Fields are tried in the setup file's line order, so the first offending field in that order
    // is the one reported.
    for (const Setup_file_line& line : Setup_file_lines()) {
        const Entry_rule* rule = Entry_rule_of(line.field);
        // Only rules that mark this group count, and Keeps_focus judges each with text_of.
        if (!rule || rule->marks != group || !Keeps_focus(*rule, text_of)) continue;
        return std::pair{std::string(line.field), text_of(line.field)};
    }
    return std::nullopt;
}

} // namespace

Param_fault Loaded_group_fault(Group group, const Param_set& values, std::optional<int> decimals) {
    const Param_fault fault = Group_fault(group, values);
    // The decimal check runs only when the group's own checks pass and the decimals are known;
    // with none, it is skipped.
    if (fault == Param_fault::None && decimals) return Decimals_fault(group, values, *decimals);
    return fault;
}

Checked_group Check_loaded_group(Group group, const Param_set& values,
                                 std::optional<int> decimals) {
    // A bad field takes precedence: the result carries only the field and its text, no values, and
    // the group's faults are not looked at.
    if (auto bad = Unacceptable_field(group, values)) return {std::nullopt, bad};
    // Neither values nor a bad field: the caller can tell this case from a refused field.
    if (Loaded_group_fault(group, values, decimals) != Param_fault::None) return {};
    return {values, std::nullopt};
}

void Bus_file_window::tell(const File_message& message) {
    messages_.push_back(message);
    // Every message is kept for the summary, but only a Group_failed notice changes outcomes and
    // reasons.
    if (message.notice != File_notice::Group_failed) return;
    outcomes_[message.group] = Group_outcome::Failed;
    // The first matching case wins: two details give, for instance, details {"Capacity", "12a"} →
    // field Capacity holds "12a"; then an unwritten division; and the session's reason is used
    // only when check_group stored none.
    if (message.details.size() >= 2)
        reasons_[message.group] =
            "field " + message.details[0] + " holds \"" + message.details[1] + "\"";
    else if (message.division_unwritten)
        reasons_[message.group] = "not sent: the division was not written";
    else if (!reasons_.contains(message.group))
        reasons_[message.group] = Unsent_reason(message.group);
}

void Bus_file_window::put_values(const std::vector<std::pair<int, std::string>>& lines) {
    for (const auto& [line, value] : lines)
        Put_file_value(session_.fields(), line, value);
}

// A group the checks refuse is not written, and the window would show only its own error
// label: here it is a failed group, with the rule it breaks.
Checked_group Bus_file_window::check_group(Group group) {
    // The session's decimals may be absent, and then only the group's own checks apply.
    Checked_group checked = Check_loaded_group(group, session_.fields(), session_.decimals());
    if (checked.values) {
        outcomes_[group] = Group_outcome::Written;
    } else {
        outcomes_[group] = Group_outcome::Failed;
        // After a bad field no reason is stored here; tell can set one from a Group_failed
        // notice's details.
        if (!checked.bad_field)
            reasons_[group] =
                Fault_name(Loaded_group_fault(group, session_.fields(), session_.decimals()));
    }
    return checked;
}

std::optional<std::string> Bus_file_window::save_file(const std::string& name,
                                                      const std::string& bytes) {
    // A saver given through set_saver takes the file instead; otherwise the base class saves it.
    return saver_ ? saver_(name, bytes) : File_window::save_file(name, bytes);
}

// Why a group that passed its checks did not get its acknowledgement.
std::string Bus_file_window::Unsent_reason(Group group) const {
    // The causes are tried in this order and the first that holds is returned, so a lost line
    // outranks a refusal or an exception.
    if (session_.line_failed()) return "the line was lost";
    if (session_.last_refusal() != Param_fault::None)
        return std::string("not sent: ") + Fault_name(session_.last_refusal());
    // Set-points and analog values count in divisions, so without the decimals they could not be
    // encoded for sending.
    const bool counts_in_divisions = group == Group::Setpoints || group == Group::Analog;
    if (counts_in_divisions && !session_.decimals())
        return "not sent: the division could not be read";
    if (session_.last_exception() != 0)
        return "refused by the instrument (exception " +
               std::to_string(session_.last_exception()) + ")";
    return "not acknowledged";
}

std::string Bus_file_window::reason(Group group) const {
    // A group with no stored reason gives an empty string.
    const auto found = reasons_.find(group);
    return found == reasons_.end() ? std::string() : found->second;
}

} // namespace rz
