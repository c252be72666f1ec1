#pragma once
// The reads of an instrument's configuration, one request each, shared by the setup window's
// loop and the jobs over the whole bus, so that a backup reads exactly what the window reads.
// Each takes its reply only when it is the one asked for: a short or foreign reply leaves the
// parameter set as it was.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bus/group_frames.h"
#include "bus/retries.h"
#include "core/param_set.h"
#include "core/register_map.h"

namespace rz {

// One register read at the instrument in hand: the reply, or none when the request could not
// be sent.
using Register_read =
    std::function<std::optional<std::string>(std::string_view function, std::string_view data)>;

// The group's block, decoded into `set` with the instrument's scaling; false when no
// acceptable reply came.
bool Read_group_block(const Register_read& read, const Group_spec& block, Param_set& set,
                      Scaling scaling);

// One holding register (the division code, the operating mode); none without a good reply.
std::optional<int> Read_one_register(const Register_read& read, int reg);

// The analog trims as the instrument holds them now, adjustments included.
std::optional<Analog_offsets> Read_held_offsets(const Register_read& read);

// The tabs a whole read goes through, in order: those with a block of their own.
inline constexpr int Whole_read_tabs[] = {0, 2, 3, 4, 5};
inline constexpr int Whole_read_attempts = 5;

// Every block of the configuration, each tried until `read_tab` says it was read or it was
// tried Whole_read_attempts times; true when every one was read.
bool Read_every_tab(const std::function<bool(int tab)>& read_tab);

} // namespace rz
