#pragma once
// The setup window as the exchange thread sees it. The loop writes boxes, lamps and groups
// here; after each pass the changes go to the window in one batch, so the window is told once
// a pass and only of what changed.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setup/setup_view.h"

namespace rz {

// What decides whether an edit marks its group as changed: the read marks of the tabs, the
// set-points' mark, whether the division is known, and offline editing.
struct Read_marks {
    std::array<std::uint8_t, 8> Group_read{};
    bool Setpoints_read = false;
    bool Offline_edit = false;
    // The instrument's division step and decimals; the step is 0 while the division is not
    // known. The weights typed are held to them.
    Scaling scaling;
    bool division_known() const { return scaling.div != 0; }
    bool operator==(const Read_marks&) const = default;
};

struct Setup_batch {
    std::vector<std::pair<Status_box, std::string>> boxes;
    std::vector<std::pair<Lamp, bool>> lamps;
    // Groups whose fields take their values from `values`, in the order they were read.
    std::vector<Group> groups;
    Param_set values;
    // Groups the loop is writing with values of its own, before their acknowledgement.
    std::vector<std::pair<Group, Param_set>> unsent;
    std::optional<int> tab;
    bool enable_file_menu = false;
    // The window's setup-mode generation the loop was in when it gave the menu back: a batch
    // that arrives after the user switched the mode again must not give it back.
    int mode_generation = 0;
    // Groups whose write was acknowledged, in order.
    std::vector<Group> written;
    // Groups the loop refused to write, with the rule broken, in order.
    std::vector<std::pair<Group, Param_fault>> refused;
    // Groups whose write was given up, with the instrument's exception code (0 none).
    std::vector<std::pair<Group, int>> given_up;
    // Commands and sequences that ended, with the exception code of a give-up, in order.
    std::vector<std::pair<Command_outcome, int>> commands;
    // The span refused for its sample weight.
    std::optional<Param_fault> span_refused;
    // Set when the marks changed.
    std::optional<Read_marks> marks;

    bool empty() const {
        return boxes.empty() && lamps.empty() && groups.empty() && unsent.empty() && !tab &&
               !enable_file_menu && written.empty() && refused.empty() && given_up.empty() &&
               commands.empty() && !span_refused && !marks;
    }
};

class Setup_board : public Setup_view {
public:
    explicit Setup_board(const Param_set& initial);

    void set_box(Status_box box, const std::string& text) override;
    std::string box(Status_box box) const override;
    void set_lamp(Lamp lamp, bool on) override;
    void show_group(Group group, const Param_set& values) override;
    void show_unsent(Group group, const Param_set& values) override;
    void select_tab(int tab) override;
    void enable_file_menu() override;
    void group_written(Group group) override;
    void group_refused(Group group, Param_fault fault) override;
    void group_given_up(Group group, int exception_code) override;
    void command_ended(Command_outcome outcome, int exception_code) override;
    void span_refused(Param_fault fault) override;

    // The window's setup mode the loop now follows (loop's thread, with the mode's change).
    void set_mode_generation(int generation);

    // The loop's marks after a pass; they go to the window when they changed.
    void set_read_marks(const Read_marks& marks);

    // What changed since the last call.
    Setup_batch take_changes();

private:
    mutable std::mutex mutex_;
    std::array<std::string, Status_box_count> boxes_{};
    std::array<bool, Status_box_count> box_changed_{};
    std::array<bool, Lamp_count> lamps_{};
    std::array<bool, Lamp_count> lamp_changed_{};
    Setup_batch pending_;
    Read_marks marks_;
    int mode_generation_ = 0;
};

} // namespace rz
