#pragma once
// The time frames need on the wire, from the simulator's frame log: the benchmarks hold the
// program's time against it.

#include <QStringList>

namespace rz::bench {

// Characters on the wire, both ways, after the first `skip` lines of the frame log.
int Wire_characters(const QStringList& log, qsizetype skip);

// The options of the benchmarks on the paced line: --rounds N and --delay MS (the
// simulator's response delay).
struct Line_bench_options {
    int rounds = 5;
    int delay_ms = 0;
};
Line_bench_options Read_line_bench_options(const QStringList& arguments);

} // namespace rz::bench
