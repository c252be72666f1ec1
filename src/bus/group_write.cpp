#include "bus/group_write.h"

namespace rz {

Prepared_write Prepare_group_write(Group group, const Param_set& values, int address,
                                   Scaling scaling, const Held_offsets_read& read_offsets) {
    Param_fault fault = Group_fault(group, values);
    // The weights go out in the divisions of the instrument's own division, once it is read.
    if (fault == Param_fault::None) fault = Weights_fault(group, values, scaling);
    if (fault != Param_fault::None) return {fault, std::nullopt};
    Write_target target{address, scaling, std::nullopt};
    if (Needs_held_offsets(group, values)) {
        // Without the instrument's trims the block would have to overwrite them: better not
        // to write at all.
        target.held_offsets = read_offsets();
        if (!target.held_offsets) return {Param_fault::Trims_unread, std::nullopt};
    }
    return {Param_fault::None, Group_write_frames(group, values, target)};
}

void Queue_group_frames(Write_slots& slots, const Group_frames& frames) {
    slots.put(Write_unit{frames.slot1, frames.slot2});
}

bool Serve_until_acknowledged(Write_slots& slots, const std::function<void()>& serve_first,
                              const std::function<void()>& serve_second,
                              const std::function<bool()>& halted) {
    const int dropped = slots.dropped();
    slots.hold();
    serve_first();
    for (int step = 0; step < Write_wait_steps && slots.pending() && !halted(); ++step) {
        serve_first();
        serve_second();
    }
    return !slots.pending() && slots.dropped() == dropped;
}

} // namespace rz
