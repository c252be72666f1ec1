/*
 * Collects under one mutex what the loop's thread reports for the window. Boxes and lamps keep
 * their state plus a changed flag each; groups, outcomes and marks queue in pending_. take_changes
 * hands all of it over as one batch and empties the queues, so each change reaches the window
 * once.
 */
#include "setup_board.h"

#include <algorithm>

namespace rz {

Setup_board::Setup_board(const Param_set& initial) {
    // Every batch carries values, so until a group is shown the batches carry these.
    pending_.values = initial;
}

void Setup_board::set_box(Status_box box, const std::string& text) {
    std::lock_guard lock(mutex_);
    const auto i = static_cast<std::size_t>(box);
    // An unchanged text raises no flag, so a box rewritten each pass with the same text is not
    // sent again.
    if (boxes_[i] == text) return;
    boxes_[i] = text;
    box_changed_[i] = true;
}

std::string Setup_board::box(Status_box box) const {
    std::lock_guard lock(mutex_);
    return boxes_[static_cast<std::size_t>(box)];
}

// A lamp is changed only when its state differs from what it shows.
void Setup_board::set_lamp(Lamp lamp, bool on) {
    std::lock_guard lock(mutex_);
    const auto i = static_cast<std::size_t>(lamp);
    if (lamps_[i] == on) return;
    lamps_[i] = on;
    lamp_changed_[i] = true;
}

void Setup_board::show_group(Group group, const Param_set& values) {
    std::lock_guard lock(mutex_);
    auto& groups = pending_.groups;
    // A group read again moves to the end, so each group appears once, in the order of its latest
    // read, and all take the latest values.
    groups.erase(std::remove(groups.begin(), groups.end(), group), groups.end());
    groups.push_back(group);
    pending_.values = values;
}

void Setup_board::show_unsent(Group group, const Param_set& values) {
    std::lock_guard lock(mutex_);
    pending_.unsent.emplace_back(group, values);
}

void Setup_board::select_tab(int tab) {
    std::lock_guard lock(mutex_);
    pending_.tab = tab;
}

void Setup_board::enable_file_menu() {
    std::lock_guard lock(mutex_);
    pending_.enable_file_menu = true;
    // Stamped with the generation of the moment, so the window can tell a give-back that came
    // before a newer mode switch.
    pending_.mode_generation = mode_generation_;
}

void Setup_board::set_mode_generation(int generation) {
    std::lock_guard lock(mutex_);
    mode_generation_ = generation;
}

void Setup_board::group_written(Group group) {
    std::lock_guard lock(mutex_);
    pending_.written.push_back(group);
}

void Setup_board::group_refused(Group group, Param_fault fault) {
    std::lock_guard lock(mutex_);
    pending_.refused.emplace_back(group, fault);
}

void Setup_board::group_given_up(Group group, int exception_code) {
    std::lock_guard lock(mutex_);
    pending_.given_up.emplace_back(group, exception_code);
}

void Setup_board::command_ended(Command_outcome outcome, int exception_code) {
    std::lock_guard lock(mutex_);
    pending_.commands.emplace_back(outcome, exception_code);
}

void Setup_board::span_refused(Param_fault fault) {
    std::lock_guard lock(mutex_);
    pending_.span_refused = fault;
}

void Setup_board::set_read_marks(const Read_marks& marks) {
    std::lock_guard lock(mutex_);
    // Compared with the last marks set, not with what was taken, so unchanged marks are never
    // re-sent.
    if (marks == marks_) return;
    marks_ = marks;
    pending_.marks = marks;
}

Setup_batch Setup_board::take_changes() {
    std::lock_guard lock(mutex_);
    Setup_batch batch = pending_;
    for (int i = 0; i < Status_box_count; ++i)
        if (std::exchange(box_changed_[i], false))
            batch.boxes.emplace_back(static_cast<Status_box>(i), boxes_[i]);
    for (int i = 0; i < Lamp_count; ++i)
        if (std::exchange(lamp_changed_[i], false))
            batch.lamps.emplace_back(static_cast<Lamp>(i), lamps_[i]);
    // values and mode_generation stay; the rest is emptied so the next batch holds only what came
    // after.
    pending_.groups.clear();
    pending_.unsent.clear();
    pending_.tab.reset();
    pending_.enable_file_menu = false;
    pending_.written.clear();
    pending_.refused.clear();
    pending_.given_up.clear();
    pending_.commands.clear();
    pending_.span_refused.reset();
    pending_.marks.reset();
    return batch;
}

} // namespace rz
