// The loop's side of the write slots: each slot served in its turn of the pass, and what an
// acknowledgement means for the window: the read marks of what the instrument changed, the
// group's marker, the file menu after a test.
#include "setup/setup_loop.h"

namespace rz {

std::optional<std::string> Setup_loop::send_slot(const std::string& request) {
    auto reply = Exchange(link_, request, settings_.Setup_timeout);
    if (reply) ++exchanges_;
    return reply;
}

void Setup_loop::Serve_slot1() {
    take_ack(slots_.serve_first([this](const std::string& request) { return send_slot(request); }));
}

void Setup_loop::Serve_slot2() {
    take_ack(
        slots_.serve_second([this](const std::string& request) { return send_slot(request); }));
}

void Setup_loop::take_ack(const Slot_ack& ack) {
    report_command(ack);
    switch (ack.kind) {
    case Slot_ack::Kind::None:
        return;
    case Slot_ack::Kind::Group:
        acknowledge_group(*ack.group, ack.moved_to);
        return;
    case Slot_ack::Kind::Setpoints_changed:
        flags_.Setpoints_read = false;
        return;
    case Slot_ack::Kind::Test_ended:
        if (!fl_setup_) flags_.Menu_reenable = true;
        return;
    case Slot_ack::Kind::Given_up:
        if (!ack.group) return;
        // Unacknowledged is not undone: the instrument may hold the new division, so it is
        // read again before any weight is encoded with it.
        if (ack.group->ack_rereads_division) {
            state_.Div_value[address()] = 0;
            state_.Dec_count[address()] = 0;
        }
        view_.group_given_up(ack.group->group, ack.exception_code);
        return;
    }
}

// What the instrument changed with the group is read back, and the window is told.
void Setup_loop::acknowledge_group(const Group_spec& group, std::optional<int> moved_to) {
    const int addr = address();
    if (group.ack_clears_read > 0) flags_.Group_read[group.ack_clears_read] = 0;
    if (group.ack_rereads_division) {
        state_.Div_value[addr] = 0;
        state_.Dec_count[addr] = 0;
    }
    if (group.ack_rereads_setpoints) flags_.Setpoints_read = false;
    // The serial checks keep the new address on the bus; a slot filled some other way must
    // not move the loop off the per-address tables.
    if (moved_to && *moved_to >= 1 && *moved_to <= Bus_size) state_.Current_addr = *moved_to;
    if (group.ack_puts_marker_out)
        view_.group_written(group.group);
    else
        view_.command_ended(Command_outcome::Division_written, 0);
}

} // namespace rz
