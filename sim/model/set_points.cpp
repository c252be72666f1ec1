/*
 * Decides each relay output from the weights: whether its set-point is reached, with hysteresis
 * holding it active, and how the contact reads given its normally-closed bit.
 */
#include "set_points.h"

#include <cmath>

namespace rz::sim {

bool Setpoint_reached(const Output_settings& output, const Weights& weights, bool was_reached) {
    if (output.setpoint == 0) return false;
    const int source = output.config & 3;
    double weight = source == 1 ? weights.gross : source == 2 ? weights.peak : weights.net;
    if (output.config & 8) weight = -weight;
    const long divisions = std::lround(weight);
    // Example: set-point 100, hysteresis 2: the output comes on at 100 and holds down to 98. The
    // stability bit only gates switching on.
    if (was_reached) return divisions >= long{output.setpoint} - long{output.hysteresis};
    if ((output.config & 16) && !weights.stable) return false;
    return divisions >= long{output.setpoint};
}

bool Contact_closed(std::uint16_t config, bool reached) {
    return reached != ((config & 4) != 0);
}

} // namespace rz::sim
