#include "bus/setup_file_flows.h"

#include <algorithm>

#include "files/file_access.h"
#include "files/setup_file.h"

#include <optional>

namespace rz {

namespace {

constexpr const char* Initial_save_name = "File_Setup1";

// Five division reads at most: the set-points are encoded with the division the
// instrument settles on after its division was written.
constexpr int Division_reads = 5;

// Set-points and the analog block travel in divisions: with the division unknown they
// would be written in the wrong unit.
bool Needs_division(Group group) {
    return group == Group::Setpoints || group == Group::Analog;
}

// True when the instrument took the group.
bool Write_loaded_group(File_flow_loop& loop, File_window& window, Group group) {
    const Checked_group checked = window.check_group(group);
    File_message failed{File_notice::Group_failed, {}, group};
    if (checked.bad_field) {
        failed.details = {checked.bad_field->first, checked.bad_field->second};
        window.tell(failed);
        return false;
    }
    // The window refused the values and shows the group's own error: nothing was queued,
    // so there is nothing to report as a failed write.
    if (!checked.values) return false;
    // No read of its own here: the load waited for the division before the group.
    if (Needs_division(group) && !loop.wait_for_division(0)) {
        window.tell(failed);
        return false;
    }
    if (loop.write_group(group, *checked.values)) return true;
    window.tell(failed);
    return false;
}

void Put_lines(File_window& window, const std::vector<std::string>& values, int first, int last) {
    std::vector<std::pair<int, std::string>> lines;
    for (int line = first; line <= last && line <= static_cast<int>(values.size()); ++line)
        lines.emplace_back(line, values[static_cast<std::size_t>(line - 1)]);
    if (!lines.empty()) window.put_values(lines);
}

// The values into the fields and the instrument, group after group as the file holds them.
File_outcome Load_into_instrument(File_flow_loop& loop, File_window& window,
                                  const std::string& name, const std::vector<std::string>& values,
                                  std::span<const Setup_file_write> order) {
    const int lines = static_cast<int>(values.size());
    File_outcome loaded{File_outcome::Kind::Loaded, name, 0, {}};
    int next = 1;
    bool division_failed = false;
    for (const Setup_file_write& write : order) {
        if (loop.halted()) break;
        // A group written out of the file's order finds its lines there already.
        Put_lines(window, values, next, write.after_line);
        next = std::max(next, write.after_line + 1);
        // A group the file does not hold in full keeps the instrument's values.
        if (write.after_line > lines) continue;
        // The file's weights count in the file's division: in any other they would be
        // other weights.
        if (Needs_division(write.group) && division_failed) {
            window.tell({File_notice::Group_failed, {}, write.group, false, true});
            loaded.failed.push_back(write.group);
            continue;
        }
        // After its own division write the instrument settles on the new one; after the
        // serial block it may answer at a new address, whose division is not read yet.
        if (Needs_division(write.group)) loop.wait_for_division(Division_reads);
        const bool written = Write_loaded_group(loop, window, write.group);
        if (written)
            ++loaded.written;
        else
            loaded.failed.push_back(write.group);
        if (write.group == Group::Division && !written) division_failed = true;
    }
    return loaded;
}

} // namespace

std::optional<std::string> File_window::save_file(const std::string& name,
                                                  const std::string& bytes) {
    return Write_file_whole(name, bytes);
}

void Serve_file_request(File_flow_loop& loop, File_window& window) {
    const int request = loop.take_file_request();
    if (request == 0) return;
    if (request == File_request_open)
        Open_flow(loop, window);
    else if (request == File_request_save)
        Save_flow(loop, window);
}

void Save_flow(File_flow_loop& loop, File_window& window) {
    window.show_busy(true);
    if (!loop.offline()) {
        if (!loop.read_all_groups()) {
            window.show_busy(false);
            window.tell({File_notice::Save_unread, {}});
            return;
        }
    }
    const std::string name = window.choose_save_name(Initial_save_name);
    if (!name.empty()) {
        const std::string bytes = Compose_setup_file(window.fields(), window.language());
        if (auto error = window.save_file(name, bytes))
            window.tell({File_notice::Write_failed, {name, *error}});
        else
            window.report({File_outcome::Kind::Saved, name, 0, {}});
    }
    window.show_busy(false);
}

void Open_flow(File_flow_loop& loop, File_window& window) {
    const std::string name = window.choose_open_name();
    if (!name.empty()) {
        const File_read file = Read_file_limited(name, Setup_file_size_limit);
        if (!file.opened)
            window.tell({File_notice::Open_failed, {name}});
        else if (file.too_long)
            window.tell({File_notice::Too_long, {}});
        else
            Load_setup_file(loop, window, name, file.bytes);
    }
    window.restart();
}

void Load_setup_file(File_flow_loop& loop, File_window& window, const std::string& name,
                     const std::string& bytes, std::span<const Setup_file_write> order) {
    const Setup_file_contents contents = Read_setup_file(bytes);
    if (contents.not_text_line != 0) {
        window.tell({File_notice::Not_setup, {name, std::to_string(contents.not_text_line)}});
        return;
    }
    window.show_busy(true);
    const std::vector<std::string>& values = contents.values;
    const int lines = static_cast<int>(values.size());
    const bool offline = loop.offline();
    std::optional<File_outcome> loaded;
    if (offline)
        Put_lines(window, values, 1, Setup_file_line_count);
    else
        loaded = Load_into_instrument(loop, window, name, values, order);
    window.show_busy(false);
    if (loaded && !loop.halted()) window.report(*loaded);
    if (lines < Setup_file_line_count)
        window.tell({File_notice::Ends_early,
                     {name, std::to_string(lines)},
                     Group::Configuration,
                     !offline});
}

} // namespace rz
