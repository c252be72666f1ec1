// Writing a parameter group: what a Send button (or the setup-file load) leaves in the write
// slots. The checks are made here too, so that no path into the loop can put a group on the
// line that its checks refuse.
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"

namespace rz {

bool Setup_loop::Send_group(Group group, const Param_set& values) {
    Param_fault fault = Group_fault(group, values);
    // The weights go out in the instrument's decimals, known once its division was read.
    if (fault == Param_fault::None && state_.scaling().div != 0)
        fault = Decimals_fault(group, values, state_.scaling().dec);
    if (fault != Param_fault::None) {
        view_.group_refused(group, fault);
        return false;
    }
    Write_target target{state_.Current_addr, state_.scaling(), std::nullopt};
    if (Needs_held_offsets(group, values)) {
        target.held_offsets = read_offsets();
        // Without the instrument's trims the block would have to overwrite them: better not
        // to write at all. The window says so, and the adjustment ends as a written block
        // would have ended it, so that the trims pressed next enter their mode again.
        if (!target.held_offsets) {
            view_.group_refused(group, Param_fault::Trims_unread);
            Queue_end_test();
            return false;
        }
    }
    const std::optional<Group_frames> frames = Group_write_frames(group, values, target);
    if (!frames) return false;
    queue_frames(*frames);
    if (group == Group::Configuration) {
        // The parameters and the analog full scale depend on the calibration: read them again.
        flags_.Group_read[3] = 0;
        flags_.Group_read[6] = 0;
    }
    return true;
}

// A block for slot 2 goes behind the end of any test in slot 1.
void Setup_loop::queue_frames(const Group_frames& frames) {
    if (frames.slot2.empty()) {
        slots_.put_first(frames.slot1);
        return;
    }
    slots_.put_second(frames.slot2);
    Queue_end_test();
}

// The analog trims as the instrument holds them now, adjustments included.
std::optional<Analog_offsets> Setup_loop::read_offsets() {
    const auto reply = read_instrument("03", Read_data(Offzero_register, 2));
    if (!reply || !Reply_ok(*reply, "0304")) return std::nullopt;
    return Analog_offsets{Reply_register(*reply, 0), Reply_register(*reply, 1)};
}

} // namespace rz
