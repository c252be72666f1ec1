#pragma once
// How the benchmarks print a figure measured over several rounds: its median, then the lowest
// and highest round in brackets.

#include <QString>
#include <vector>

namespace rz::bench {

double Median(std::vector<double> values);
// `format` prints one value (printf style), each multiplied by `scale` first.
QString Spread(const std::vector<double>& values, const char* format, double scale = 1);

} // namespace rz::bench
