#pragma once
// Writing a parameter group into an instrument, as a Send button does: its checks, the
// analog trims it may need, its frames into the write slots, and the slots served until the
// instrument acknowledged the group or the write was given up. The setup window's loop and
// the restore of a whole bus go through the same steps, so both put the same frames on the
// line.

#include <functional>
#include <optional>

#include "bus/group_frames.h"
#include "bus/write_slots.h"
#include "core/param_set.h"

namespace rz {

struct Prepared_write {
    // Why nothing is to be written; None when the frames are there.
    Param_fault fault = Param_fault::None;
    std::optional<Group_frames> frames;
};

using Held_offsets_read = std::function<std::optional<Analog_offsets>()>;

// The group's checks (its weights against the decimals once the division is known), then
// its frames. The instrument's trims are read only when the analog block needs them;
// Trims_unread when they did not come.
Prepared_write Prepare_group_write(Group group, const Param_set& values, int address,
                                   Scaling scaling, const Held_offsets_read& read_offsets);

// One unit: a block of slot 2 goes behind the end of any test, which its frames carry for
// slot 1.
void Queue_group_frames(Write_slots& slots, const Group_frames& frames);

// Far more than a write can need (six tries of each of two slots); only a guard.
inline constexpr int Write_wait_steps = 64;

// Serves the slots until nothing is pending any more or `halted` says stop; true when the
// write was acknowledged, false when it was given up or left unfinished.
bool Serve_until_acknowledged(Write_slots& slots, const std::function<void()>& serve_first,
                              const std::function<void()>& serve_second,
                              const std::function<bool()>& halted);

} // namespace rz
