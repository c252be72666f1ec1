/*
 * Names a register number from the register map. Holding registers are first looked up inside each
 * group's block, which gives the group, field, code and the word within a field that spans more
 * than one register. After that the single command, test and peak registers are searched. Input
 * registers come only from the live-weights block and the version register; any other number gives
 * nullopt.
 */
#include "core/register_names.h"

namespace rz {

namespace {

// A register outside every group block, with a label and a name but no field or parameter code.
struct Single_register {
    int reg;
    std::string_view group;
    std::string_view name;
};

constexpr Single_register Holding_singles[] = {
    {Peak_register, "live", "peak"},
    {Command_register, "command", "command"},
    {Sample_register, "calibration", "sample weight"},
    {Test_register, "test mode", "test mode"},
    {Analog_level_register, "analog test", "analog level"},
};

constexpr Single_register Input_singles[] = {
    {Live_net, "live weights", "net"},
    {Live_gross, "live weights", "gross"},
    {Live_counts, "live weights", "points, high word"},
    {Live_counts + 1, "live weights", "points, low word"},
    {Live_signal, "live weights", "signal"},
    {Read_version.start, "instrument", "version"},
};

} // namespace

// The register must lie inside the block and then inside a field's width. For example, 0x1001 is
// offset 1 of Configuration, within Capac (offset 0, width 2), so it returns Capac with word 1.
// Singles are searched only after no block claims the register.
std::optional<Register_name> Holding_register_name(int reg) {
    for (const Group_spec& group : All_groups()) {
        if (reg < group.start || reg >= group.start + group.count) continue;
        for (const Field_spec& field : group.fields) {
            const int offset = reg - group.start;
            if (offset < field.offset || offset >= field.offset + field.width) continue;
            return Register_name{group.name, field.name, field.code, &group, &field,
                                 offset - field.offset};
        }
    }
    for (const Single_register& single : Holding_singles)
        if (single.reg == reg) return Register_name{single.group, single.name, {}};
    return std::nullopt;
}

// Only the listed live and version registers have names here.
std::optional<Register_name> Input_register_name(int reg) {
    for (const Single_register& single : Input_singles)
        if (single.reg == reg) return Register_name{single.group, single.name, {}};
    return std::nullopt;
}

} // namespace rz
