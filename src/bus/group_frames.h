#pragma once
// The write requests of a parameter group as its Send button leaves them in the two slots,
// built only when the group passes its checks. Plain functions, so the fuzz target builds
// them from any parameter set without a loop around them.

#include <optional>
#include <string>

#include "core/param_set.h"
#include "protocol/conversions.h"

namespace rz {

// The analog trims (registers 0x4003 and 0x4004) as the instrument holds them.
struct Analog_offsets {
    int zero = 0;
    int full_scale = 0;
};

// Who the requests go to and what the analog block keeps when the window has no trims.
struct Write_target {
    int address = 1;
    Scaling scaling;
    std::optional<Analog_offsets> held_offsets;
};

struct Group_frames {
    std::string slot1; // empty when the group uses slot 2 alone
    std::string slot2; // empty for the groups of slot 1
};

// A write of one holding register (function 06).
std::string Single_write_frame(int address, int reg, int value);

// The end of any test or adjustment mode: 0x0802 = 0.
std::string End_test_frame(int address);

// The analog block needs the instrument's trims when either trim of the window is 0.
bool Needs_held_offsets(Group group, const Param_set& values);

// The requests of the group; nothing when it fails its checks, or when the analog block
// needs the held trims and the target has none.
std::optional<Group_frames> Group_write_frames(Group group, const Param_set& values,
                                               const Write_target& target);

} // namespace rz
