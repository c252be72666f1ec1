/*
 * Keeps each address's weights of the last hour and cuts them into gap-free runs for drawing.
 * add_pass appends a point for each sample whose address is on the bus, with an empty value
 * marking a gap; it then drops whatever lies more than Kept_ms before the pass's clock, and an
 * address left with no points goes too. add_gap closes every line that still ends on a weight.
 * runs reads one address's deque, splits it at its gaps and passes long runs through Thinned.
 * Trend_samples turns a monitor pass's cells into the samples add_pass takes.
 */
#include "bus/trend_series.h"

#include <algorithm>
#include <charconv>

#include "core/shared_state.h"

namespace rz {

namespace {

// points() returns a reference, so an unknown address needs an empty deque that outlives the call.
const std::deque<Trend_point> No_points;

} // namespace

void Trend_series::add_pass(std::int64_t clock_ms, const std::vector<Trend_sample>& samples) {
    // A clock set back would leave the points read since then standing in the future, out of
    // order with the new ones: the line goes on from the new time instead.
    if (latest_ms_ && clock_ms < *latest_ms_)
        for (auto& [address, trend] : trends_)
            while (!trend.points.empty() && trend.points.back().clock_ms > clock_ms)
                trend.points.pop_back();
    for (const Trend_sample& sample : samples) {
        if (sample.address < 1 || sample.address > Bus_size) continue;
        Address_trend& trend = trends_[sample.address];
        trend.points.push_back({clock_ms, sample.value});
        // A gap says nothing of the decimals: the axis keeps those of the last weight.
        if (sample.value) trend.decimals = sample.decimals;
    }
    latest_ms_ = clock_ms;
    // A pass at 10:00:00.000 drops every point before 09:00:00.000.
    drop_older_than(clock_ms - Kept_ms);
}

// A line already ending on a gap gets no second one. The gap is never dated before the line's last
// point, so each deque stays in time order for the search in runs.
void Trend_series::add_gap(std::int64_t clock_ms) {
    for (auto& [address, trend] : trends_)
        if (!trend.points.empty() && trend.points.back().value)
            trend.points.push_back(
                {std::max(clock_ms, trend.points.back().clock_ms), std::nullopt});
}

void Trend_series::drop_older_than(std::int64_t clock_ms) {
    for (auto it = trends_.begin(); it != trends_.end();) {
        std::deque<Trend_point>& points = it->second.points;
        while (!points.empty() && points.front().clock_ms < clock_ms)
            points.pop_front();
        // An address with no points left leaves the map, so addresses() and decimals() stop
        // knowing it.
        it = points.empty() ? trends_.erase(it) : std::next(it);
    }
}

std::vector<int> Trend_series::addresses() const {
    std::vector<int> result;
    // std::map iterates its keys in ascending order, which gives the ascending list.
    for (const auto& [address, trend] : trends_)
        result.push_back(address);
    return result;
}

const std::deque<Trend_point>& Trend_series::points(int address) const {
    const auto it = trends_.find(address);
    return it == trends_.end() ? No_points : it->second.points;
}

std::optional<int> Trend_series::decimals(int address) const {
    const auto it = trends_.find(address);
    if (it == trends_.end()) return std::nullopt;
    return it->second.decimals;
}

std::optional<double> Trend_series::last_value(int address) const {
    const std::deque<Trend_point>& line = points(address);
    if (line.empty()) return std::nullopt;
    return line.back().value;
}

std::vector<Trend_run> Trend_series::runs(int address, std::int64_t from_ms, std::int64_t to_ms,
                                          std::size_t most_points) const {
    const std::deque<Trend_point>& line = points(address);
    // With points at 0, 1000 and 2000 ms and from_ms 1500, lower_bound finds 2000 and the step
    // back takes 1000 as well.
    auto first = std::lower_bound(
        line.begin(), line.end(), from_ms,
        [](const Trend_point& point, std::int64_t ms) { return point.clock_ms < ms; });
    if (first != line.begin()) --first;
    std::vector<Trend_run> result;
    Trend_run run;
    // A gap point ends the current run and starts none, so two gaps in a row add nothing.
    for (auto it = first; it != line.end() && it->clock_ms <= to_ms; ++it) {
        if (it->value) {
            run.push_back({it->clock_ms, *it->value});
        } else if (!run.empty()) {
            result.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty()) result.push_back(std::move(run));
    // most_points of 0 or 1 still gives one stretch.
    const std::size_t stretches = std::max<std::size_t>(1, most_points / 2);
    for (Trend_run& each : result)
        if (each.size() > most_points) each = Thinned(each, from_ms, to_ms, stretches);
    return result;
}

Trend_run Thinned(const Trend_run& run, std::int64_t from_ms, std::int64_t to_ms,
                  std::size_t stretches) {
    if (stretches == 0 || run.size() <= 2 * stretches) return run;
    // The width is at least 1 ms, so from_ms equal to to_ms never divides by zero. For an hour and
    // 600 stretches the width is 6000 ms, and a point at 7000 ms past from_ms falls in stretch 1.
    const std::int64_t width =
        std::max<std::int64_t>(1, (to_ms - from_ms) / static_cast<std::int64_t>(stretches));
    const auto stretch_of = [&](std::int64_t ms) {
        // The point before from_ms lands in stretch 0, and points at or past the last boundary
        // land in the last stretch.
        return std::clamp<std::int64_t>((ms - from_ms) / width, 0,
                                        static_cast<std::int64_t>(stretches) - 1);
    };
    Trend_run result;
    std::size_t begin = 0;
    while (begin < run.size()) {
        const std::int64_t stretch = stretch_of(run[begin].clock_ms);
        std::size_t end = begin, low = begin, high = begin;
        // The run is in time order, so each stretch's points sit next to each other.
        for (; end < run.size() && stretch_of(run[end].clock_ms) == stretch; ++end) {
            if (run[end].value < run[low].value) low = end;
            if (run[end].value > run[high].value) high = end;
        }
        // Lowest and highest go out in index order, which keeps the result in time order; on equal
        // values the first point found is kept.
        result.push_back(run[std::min(low, high)]);
        if (low != high) result.push_back(run[std::max(low, high)]);
        begin = end;
    }
    return result;
}

std::vector<Trend_sample> Trend_samples(const std::vector<Pass_cell>& cells) {
    std::vector<Trend_sample> samples;
    for (const Pass_cell& cell : cells) {
        // Every cell gives a sample, so a cell without a weight still breaks the line.
        Trend_sample sample{cell.address, std::nullopt, 0};
        if (const std::optional<std::string> weight = Cell_weight(cell.text)) {
            double value = 0;
            const char* end = weight->data() + weight->size();
            if (std::from_chars(weight->data(), end, value).ec == std::errc{}) sample.value = value;
            const std::size_t point = weight->find('.');
            // "61.70" gives 2 decimals; a weight without a point keeps 0.
            if (point != std::string::npos)
                sample.decimals = static_cast<int>(weight->size() - point - 1);
        }
        samples.push_back(sample);
    }
    return samples;
}

} // namespace rz
