/*
 * Prints a figure over rounds as its median and range; Median takes the middle of a sorted copy,
 * and for an even count the upper of the two middle values.
 */
#include "spread.h"

#include <algorithm>

namespace rz::bench {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString Spread(const std::vector<double>& values, const char* format, double scale) {
    const auto shown = [&](double value) { return QString::asprintf(format, value * scale); };
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return shown(Median(values)) + " (" + shown(*low) + "-" + shown(*high) + ")";
}

} // namespace rz::bench
