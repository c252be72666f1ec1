#pragma once
// The rules that keep the four datasheet values consistent while they are typed: the
// capacity lock behind "New Configuration", the sum check of net weight and dead load with
// its focus lock, and the dead load a zero calibration takes over. The window keeps the
// focus and the enabled states; these say what they become.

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

// `Net_Tara`: 0 no lock, 1 `Teonet` holds the focus, 2 `Teotara` holds it.
enum class Sum_field { Teonet, Teotara };
struct Sum_exit {
    bool keep_focus;
    int net_tara;
};
// Leaving one of the two fields: it keeps the focus while net + dead load exceed the
// capacity, unless the other field failed first and holds the lock.
Sum_exit Sum_field_left(Sum_field field, int net_tara, const Param_set& values);
// Gaining the focus: the whole text is selected unless the other field holds the lock.
bool Selects_on_focus(Sum_field field, int net_tara);

// After the datasheet question was answered OK: the weight shown goes into the dead load,
// and the net weight shrinks when capacity minus the new dead load no longer holds it.
void Move_weight_to_dead_load(Param_set& values, long long weight_shown);

} // namespace rz
