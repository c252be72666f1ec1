#pragma once
// The rules of the datasheet values beyond their entry rules: the capacity lock behind
// "New Configuration" and the dead load a zero calibration takes over. The window keeps the
// focus and the enabled states; these say what they become. (The sum check of net weight
// and dead load is an entry rule like the others.)

#include <string_view>

#include "core/param_set.h"

namespace rz {

inline constexpr double Capacity_limit = 500000;

// `Old_Capac` when `Capac` gains the focus: the whole number it holds (0 when it holds none).
long long Capac_on_focus(std::string_view capac);

enum class Capac_exit {
    Keep_focus,    // above 500000, or not a number: the entry is refused
    Lock,          // unchanged: disable `Capac`, enable `Command28`
    Warn_and_lock, // changed: the warning first, then as Lock
};
Capac_exit Capac_left(std::string_view capac, long long old_capac);

// After the datasheet question was answered OK: the weight shown goes into the dead load,
// and the net weight shrinks when capacity minus the new dead load no longer holds it.
void Move_weight_to_dead_load(Param_set& values, long long weight_shown);

} // namespace rz
