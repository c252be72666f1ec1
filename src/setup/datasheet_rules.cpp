#include "datasheet_rules.h"

#include <cmath>

#include "link/conversions.h"
#include "setup/field_numbers.h"

namespace rz {

long long Capac_on_focus(std::string_view capac) {
    const std::optional<double> value = Strict_number(capac);
    if (!value || std::fabs(*value) > 1e15) return 0;
    return static_cast<long long>(std::nearbyint(*value));
}

Capac_exit Capac_left(std::string_view capac, long long old_capac) {
    const std::optional<double> value = Strict_number(capac);
    if (!value || *value > Capacity_limit) return Capac_exit::Keep_focus;
    return *value != static_cast<double>(old_capac) ? Capac_exit::Warn_and_lock : Capac_exit::Lock;
}

Sum_exit Sum_field_left(Sum_field field, int net_tara, const Param_set& values) {
    const int mine = field == Sum_field::Teonet ? 1 : 2;
    const int other = 3 - mine;
    if (net_tara == other) return {false, net_tara};
    const bool over =
        Numeric_value(values.Teonet) + Numeric_value(values.Teotara) > Numeric_value(values.Capac);
    return over ? Sum_exit{true, mine} : Sum_exit{false, 0};
}

bool Selects_on_focus(Sum_field field, int net_tara) {
    return net_tara != (field == Sum_field::Teonet ? 2 : 1);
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
