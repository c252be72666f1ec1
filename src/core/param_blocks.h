#pragma once
// A group of the parameter set to the data of its write request, and a read reply back
// into the parameter set.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/param_set.h"
#include "protocol/conversions.h"

namespace rz {

// The group's register values, four hex digits each, in register order. Weights use the
// scaling of the instrument written to.
std::vector<std::string> Group_values(Group group, const Param_set& set, Scaling scaling);

// Data part of the group's write request (after address and function code):
// function "10" groups give start, count, byte count and values ("1100" "0005" "0A" ...);
// the division and the operating mode give register and value for function "06".
std::string Group_write_data(Group group, const Param_set& set, Scaling scaling);

// The analog block carries both offsets only when neither is 0; otherwise it is four
// registers long and its last value, the zero reference weight, lands in 0x4003.
bool Analog_offsets_set(const Param_set& set);

// The unsigned register values of a register-read reply; registers the reply is too short
// for read as 0.
std::vector<int> Reply_registers(std::string_view reply, int count);

// Fills the group's members from its registers, in block order. A list index that the
// list does not hold leaves that list as it was. Reading the division code only selects
// ValDiv: the step and decimals of the address are Set_division's.
void Decode_group(Group group, std::span<const int> regs, Param_set& set, Scaling scaling);
void Decode_group_reply(Group group, std::string_view reply, Param_set& set, Scaling scaling);

} // namespace rz
