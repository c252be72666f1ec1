#pragma once
// Which controls of the setup window belong to each parameter group: the fields and lists
// that hold its members, its Send button, the marker beside it and the error label its
// checks show. Filling, reading back and marking a group all go through this one table.

#include <span>
#include <string_view>

#include "core/register_map.h"

namespace rz {

struct Group_controls {
    Group group;
    std::string_view send;   // Send button
    std::string_view marker; // marker shape beside the Send button
    std::string_view error;  // error label of the group's checks; empty when it has none
    // Controls holding the group's members of the parameter set, in block order; an
    // output's configuration word is its four lists.
    std::span<const std::string_view> fields;
};

const Group_controls& Controls_of(Group group);
std::span<const Group_controls> All_group_controls();

} // namespace rz
