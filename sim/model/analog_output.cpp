#include "analog_output.h"

#include <algorithm>
#include <iterator>

namespace rz::sim {

namespace {

struct Range {
    double bottom;
    double top;
};

// By the index of register 0x4002. An index the list does not hold drives the output as the
// first range, which is what the output stage falls back to.
constexpr Range Ranges[] = {{0, 20}, {4, 20}, {0, 10}, {0, 5}};

} // namespace

double Analog_fraction(const Analog_settings& settings, const Weights& weights) {
    const double weight = settings.source == 1   ? weights.gross
                          : settings.source == 2 ? weights.peak
                                                 : weights.net;
    // A full scale at or below the zero weight gives the output no span to move in.
    if (settings.full_scale <= settings.zero_weight) return 0;
    return std::clamp(
        (weight - settings.zero_weight) / (settings.full_scale - settings.zero_weight), 0.0, 1.0);
}

double Analog_terminal(const Analog_settings& settings, double fraction) {
    const Range range = settings.range < std::size(Ranges) ? Ranges[settings.range] : Ranges[0];
    const double counts =
        settings.zero_trim +
        fraction * (static_cast<double>(settings.full_scale_trim) - settings.zero_trim);
    const double value = range.bottom + (counts - Factory_zero_trim) /
                                            (Factory_full_scale_trim - Factory_zero_trim) *
                                            (range.top - range.bottom);
    return std::max(0.0, value);
}

} // namespace rz::sim
