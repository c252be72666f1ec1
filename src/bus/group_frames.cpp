#include "bus/group_frames.h"

#include "core/encodings.h"
#include "core/param_blocks.h"
#include "protocol/codec.h"

namespace rz {

namespace {

// The analog block always carries all six registers. With both trims of the window set it
// writes them, as the adjustment left them. Otherwise the window has no trims to give (never
// read, or a setup file, which holds none), and the block carries the instrument's own: the
// shorter four-register block would put the no-load zero weight into the zero trim 0x4003
// and leave 0x4005 unwritten.
std::string Analog_data(const Param_set& values, const Write_target& target) {
    std::vector<std::string> regs{Encode_weight(values.FsAna, target.scaling),
                                  Encode_index(values.TipoAna), Encode_index(values.CampoAna)};
    if (Analog_offsets_set(values)) {
        regs.push_back(Encode_offset(values.OffZero));
        regs.push_back(Encode_offset(values.OffFS));
    } else {
        regs.push_back(Hex4(target.held_offsets->zero));
        regs.push_back(Hex4(target.held_offsets->full_scale));
    }
    regs.push_back(Encode_weight(values.RifZero, target.scaling));
    return Write_block_data(Group_of(Group::Analog).start, regs);
}

} // namespace

std::string Single_write_frame(int address, int reg, int value) {
    return Build_request(address, "06", Write_single_data(reg, Hex4(value)));
}

std::string End_test_frame(int address) {
    return Single_write_frame(address, Test_register, Test_end);
}

bool Needs_held_offsets(Group group, const Param_set& values) {
    return group == Group::Analog && !Analog_offsets_set(values);
}

std::optional<Group_frames> Group_write_frames(Group group, const Param_set& values,
                                               const Write_target& target) {
    if (Group_fault(group, values) != Param_fault::None) return std::nullopt;
    if (Needs_held_offsets(group, values) && !target.held_offsets) return std::nullopt;
    const Group_spec& layout = Group_of(group);
    const std::string data = group == Group::Analog
                                 ? Analog_data(values, target)
                                 : Group_write_data(group, values, target.scaling);
    const std::string frame = Build_request(target.address, layout.write_function, data);
    // A block of slot 2 waits behind the end of any test, which goes first in slot 1.
    if (layout.slot == 2) return Group_frames{End_test_frame(target.address), frame};
    return Group_frames{frame, {}};
}

} // namespace rz
