/*
 * Holds the load as raw converter points and derives every reading (gross, net, signal) from them
 * through the current calibration, adding the wobble offset for the current simulated time. The
 * setters change the load points or the tare so that the requested weight comes out. Most mutators
 * then call follow_peak, which only raises the peak to the gross reading. advance moves the time
 * on, and that alone moves the wobble.
 */
#include "weighing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rz::sim {

std::optional<Calibration> Datasheet_calibration(double capacity, double sensitivity,
                                                 double dead_load, double step) {
    if (capacity <= 0 || sensitivity <= 0 || step <= 0) return std::nullopt;
    // Dividing by 10000 gives mV/V. Times Points_per_mv_v gives full-scale points, and dividing by
    // capacity gives points per weight unit. Example: capacity 1000 and sensitivity 20000 give 2 *
    // 30000 / 1000 = 60 points a unit. Step 2 then gives 120 points a division, and dead load 50
    // puts zero at 3000 points.
    const double points_per_unit = sensitivity / 10000 * Points_per_mv_v / capacity;
    return Calibration{dead_load * points_per_unit, points_per_unit * step};
}

Weighing::Weighing(const Calibration& calibration)
    : calibration_(calibration), load_points_(calibration.zero_points) {}

double Weighing::wobble_at(double time) const {
    const double since = time - wobble_start_;
    if (!wobble_ || since <= 0) return 0;
    constexpr double levels[] = {0, Wobble_amplitude, 0, -Wobble_amplitude, 0};
    constexpr double quarter = Wobble_period / 4;
    // Quarters are 5 s each. Example: since = 6 gives quarters 1, so from = 1 (level 20) and into
    // = 1 s. Then done = (1 - cos(pi/2)) / 2 = 0.5, and the result is 20 + (0 - 20) * 0.5 = 10.
    const double quarters = std::floor(since / quarter);
    // quarters is never negative here, so from is 0 to 3 and from + 1 stays inside the five
    // levels.
    const auto from = static_cast<int>(std::fmod(quarters, 4));
    const double into = since - quarters * quarter;
    // A raised cosine: the load starts and stops gently, without a jump in its speed.
    const double done =
        into >= Wobble_move ? 1 : (1 - std::cos(std::numbers::pi * into / Wobble_move)) / 2;
    return levels[from] + (levels[from + 1] - levels[from]) * done;
}

double Weighing::points() const {
    // The wobble is in divisions and is turned into points with the current division size, so it
    // follows a new calibration.
    return load_points_ + wobble_at(time_) * calibration_.points_per_division;
}

double Weighing::gross() const {
    return (points() - calibration_.zero_points) / calibration_.points_per_division;
}

double Weighing::net() const {
    return gross() - tare_;
}

double Weighing::signal() const {
    return points() / Points_per_mv_v;
}

double Weighing::peak() const {
    return peak_;
}

bool Weighing::stable(double band) const {
    // Sampled at steps over which the weight moves less than a division, so that the whole
    // window counts and not only its two ends.
    constexpr int samples = 20;
    // Only the wobble is compared, because the load from the setters does not move. Sample times
    // before the wobble started give 0.
    double lowest = wobble_at(time_), highest = lowest;
    for (int k = 1; k <= samples; ++k) {
        const double offset = wobble_at(time_ - Motion_window * k / samples);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
    }
    return highest - lowest <= band;
}

void Weighing::set_load(double divisions) {
    // gross() includes the wobble now. Example: with the wobble at +10 and gross 110,
    // set_load(100) moves the load by -10 divisions.
    load_points_ += (divisions - gross()) * calibration_.points_per_division;
    follow_peak();
}

void Weighing::set_gross(double divisions) {
    const double net_before = net();
    set_load(divisions);
    // Example: gross 100 and tare 30 (net 70), then set_gross(150), gives tare 150 - 70 = 80.
    tare_ = gross() - net_before;
}

void Weighing::set_net(double divisions) {
    tare_ = gross() - divisions;
}

void Weighing::set_peak(double divisions) {
    // follow_peak is not called, so a peak set below the gross stays there until the next call.
    peak_ = std::max(0.0, divisions);
}

void Weighing::set_wobble(bool wobble) {
    // Only a change from off to on restarts the cycle.
    if (wobble && !wobble_) wobble_start_ = time_;
    wobble_ = wobble;
    follow_peak();
}

void Weighing::advance(double seconds) {
    time_ += seconds;
    follow_peak();
}

void Weighing::set_calibration(const Calibration& calibration) {
    calibration_ = calibration;
    follow_peak();
}

void Weighing::recalibrate(const Calibration& calibration) {
    // This is worked out from the load without the wobble. Tare and peak are left in divisions and
    // are not followed.
    const double divisions =
        (load_points_ - calibration_.zero_points) / calibration_.points_per_division;
    calibration_ = calibration;
    load_points_ = calibration_.zero_points + divisions * calibration_.points_per_division;
}

void Weighing::zero_calibration() {
    // points() includes the wobble, so the zero is taken wherever the wobble stands.
    calibration_.zero_points = points();
}

bool Weighing::span_calibration(double sample) {
    const double span = points() - calibration_.zero_points;
    if (sample <= 0 || span <= 0) return false;
    // Example: zero 3000, points 15000 and sample 100 give 120 points a division. The refusals
    // above keep this positive.
    calibration_.points_per_division = span / sample;
    follow_peak();
    return true;
}

void Weighing::rescale(double factor) {
    calibration_.points_per_division *= factor;
    // Tare and peak keep the same load in the larger divisions: with factor 2, a tare of 40
    // becomes 20.
    tare_ /= factor;
    peak_ /= factor;
}

void Weighing::reset_peak() {
    // Cleared first, so follow_peak sets the peak to the gross now, or keeps 0 if the gross is
    // negative.
    peak_ = 0;
    follow_peak();
}

void Weighing::follow_peak() {
    peak_ = std::max(peak_, gross());
}

} // namespace rz::sim
