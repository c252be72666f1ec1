#include "datasheet_rules.h"

#include <cmath>

#include "core/entry_rules.h"
#include "protocol/conversions.h"
#include "setup/field_numbers.h"

namespace rz {

long long Capac_on_focus(std::string_view capac) {
    const std::optional<double> value = Strict_number(capac);
    if (!value || std::fabs(*value) > 1e15) return 0;
    return static_cast<long long>(std::nearbyint(*value));
}

Capac_exit Capac_left(std::string_view capac, long long old_capac) {
    // A blank capacity is none at all, and would be locked and written as 0.
    const std::optional<double> value = Strict_value(capac);
    if (!value || *value > Capacity_limit) return Capac_exit::Keep_focus;
    return *value != static_cast<double>(old_capac) ? Capac_exit::Warn_and_lock : Capac_exit::Lock;
}

void Move_weight_to_dead_load(Param_set& values, long long weight_shown) {
    const double dead_load = Numeric_value(values.Teotara) + static_cast<double>(weight_shown);
    values.Teotara = General_format(dead_load);
    // A net weight that is not a number counts as 0, as a blank one does.
    const double net = Strict_number(values.Teonet).value_or(0);
    const double room = Numeric_value(values.Capac) - dead_load;
    if (net > room) values.Teonet = General_format(room);
}

} // namespace rz
