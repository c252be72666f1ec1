#pragma once
// The weights of the last hour, per address, as the monitor read them pass after pass: what the
// trend window draws. A pass where an instrument showed a state text instead of a weight
// (overload, the error mark...) leaves a gap, never a zero, so a line breaks where the weight
// was not known.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "bus/weight_recording.h"

namespace rz {

// One instrument's reading in a pass: its weight in units (decimals already applied), or none.
struct Trend_sample {
    int address = 0;
    std::optional<double> value;
    int decimals = 0;
};

struct Trend_point {
    std::int64_t clock_ms = 0; // clock time, milliseconds since the epoch
    std::optional<double> value;
    bool operator==(const Trend_point&) const = default;
};

// A stretch of a line with no gap in it: points in time order, each with a value.
struct Trend_xy {
    std::int64_t clock_ms = 0;
    double value = 0;
    bool operator==(const Trend_xy&) const = default;
};
using Trend_run = std::vector<Trend_xy>;

class Trend_series {
public:
    static constexpr std::int64_t Kept_ms = 60 * 60 * 1000;

    // The readings of one pass at `clock_ms`. Points older than an hour before it go, and an
    // address left with none goes with them.
    void add_pass(std::int64_t clock_ms, const std::vector<Trend_sample>& samples);

    // A time without passes ends before `clock_ms`: every line breaks there.
    void add_gap(std::int64_t clock_ms);

    // The addresses that have points, ascending.
    std::vector<int> addresses() const;
    // Empty for an address without points.
    const std::deque<Trend_point>& points(int address) const;
    // The decimals of the address's last sample; none for an address without points.
    std::optional<int> decimals(int address) const;
    // The value of the address's last sample: none after a gap or without points.
    std::optional<double> last_value(int address) const;
    // The clock of the last pass; none before the first.
    std::optional<std::int64_t> latest_ms() const { return latest_ms_; }

    // The address's line between the two times as runs without gaps. The point just before
    // `from_ms` comes too, so the line enters at the edge instead of starting short of it.
    // With more than `most_points` points in a run, each of `most_points / 2` equal stretches
    // of time keeps its lowest and highest: no peak is lost, and a chart of an hour stays quick.
    std::vector<Trend_run> runs(int address, std::int64_t from_ms, std::int64_t to_ms,
                                std::size_t most_points) const;

private:
    struct Address_trend {
        std::deque<Trend_point> points;
        int decimals = 0;
    };
    void drop_older_than(std::int64_t clock_ms);

    std::map<int, Address_trend> trends_;
    std::optional<std::int64_t> latest_ms_;
};

// `run` thinned to the lowest and highest of each of `stretches` equal stretches of
// [from_ms, to_ms], in time order; unchanged when it is short enough already.
Trend_run Thinned(const Trend_run& run, std::int64_t from_ms, std::int64_t to_ms,
                  std::size_t stretches);

// A monitor pass's cells as the trend takes them: a weight with the decimals it is shown with;
// a state text, or no answer in the pass, as a gap, so no line joins weights across a pass
// that read none.
std::vector<Trend_sample> Trend_samples(const std::vector<Pass_cell>& cells);

} // namespace rz
