#pragma once
// What a register is, as far as the program knows it: the group and field of a holding
// register in the setup window's blocks, the command and test registers, the live inputs.
// The journal names its lines with it and the register console shows it beside each value.

#include <optional>
#include <string_view>

#include "core/register_map.h"

namespace rz {

struct Register_name {
    std::string_view group; // "Parameters", "command", "live weights"
    std::string_view name;  // the field ("Filtro") or the register's own name
    std::string_view code;  // the parameter code shown beside the field, "(FILTER)"
    const Group_spec* block = nullptr; // the group whose block holds it
    const Field_spec* field = nullptr;
    int word = 0; // of a two-register field: 0 the high word, 1 the low
};

std::optional<Register_name> Holding_register_name(int reg);
std::optional<Register_name> Input_register_name(int reg);

} // namespace rz
