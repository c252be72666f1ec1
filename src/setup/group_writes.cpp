// Writing a parameter group: what a Send button (or the setup-file load) leaves in the write
// slots. The checks are made here too, so that no path into the loop can put a group on the
// line that its checks refuse.
#include "bus/config_reads.h"
#include "bus/group_write.h"
#include "setup/setup_loop.h"

namespace rz {

bool Setup_loop::Send_group(Group group, const Param_set& values) {
    const Prepared_write write = Prepare_group_write(
        group, values, state_.Current_addr, send_scaling(), [this] { return read_offsets(); });
    if (write.fault != Param_fault::None) {
        view_.group_refused(group, write.fault);
        // The adjustment ends as a written block would have ended it, so that the trims
        // pressed next enter their mode again.
        if (write.fault == Param_fault::Trims_unread) Queue_end_test();
        return false;
    }
    if (!write.frames) return false;
    queue_frames(*write.frames);
    if (group == Group::Configuration) {
        // The parameters and the analog full scale depend on the calibration: read them again.
        flags_.Group_read[3] = 0;
        flags_.Group_read[6] = 0;
    }
    return true;
}

// A weight is encoded in the division the instrument will hold when it goes out: while a
// write that changes the division waits in the slots, that division is not known yet.
Scaling Setup_loop::send_scaling() const {
    for (const Group group : {Group::Division, Group::Configuration})
        if (slots_.holds(Group_of(group).write_ack)) return Scaling{};
    return state_.scaling();
}

// A block for slot 2 goes behind the end of any test in slot 1: no test counts as running.
void Setup_loop::queue_frames(const Group_frames& frames) {
    Queue_group_frames(slots_, frames);
    if (!frames.slot2.empty()) tests_.ended();
}

std::optional<Analog_offsets> Setup_loop::read_offsets() {
    return Read_held_offsets(reader());
}

} // namespace rz
