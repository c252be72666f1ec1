#include "weighing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rz::sim {

std::optional<Calibration> Datasheet_calibration(double capacity, double sensitivity,
                                                 double dead_load, double step) {
    if (capacity <= 0 || sensitivity <= 0 || step <= 0) return std::nullopt;
    const double points_per_unit = sensitivity / 10000 * Points_per_mv_v / capacity;
    return Calibration{dead_load * points_per_unit, points_per_unit * step};
}

Weighing::Weighing(const Calibration& calibration)
    : calibration_(calibration), load_points_(calibration.zero_points) {}

double Weighing::wobble_at(double time) const {
    if (!wobble_) return 0;
    const double phase = 2 * std::numbers::pi * (time - wobble_start_) / Wobble_period;
    return Wobble_amplitude * std::sin(phase);
}

double Weighing::points() const {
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
    return std::abs(wobble_at(time_) - wobble_at(time_ - Motion_window)) <= band;
}

void Weighing::set_gross(double divisions) {
    const double net_before = net();
    load_points_ += (divisions - gross()) * calibration_.points_per_division;
    tare_ = gross() - net_before;
    follow_peak();
}

void Weighing::set_net(double divisions) {
    tare_ = gross() - divisions;
}

void Weighing::set_peak(double divisions) {
    peak_ = std::max(0.0, divisions);
}

void Weighing::set_wobble(bool wobble) {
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

void Weighing::zero_calibration() {
    calibration_.zero_points = points();
}

bool Weighing::span_calibration(double sample) {
    const double span = points() - calibration_.zero_points;
    if (sample <= 0 || span <= 0) return false;
    calibration_.points_per_division = span / sample;
    return true;
}

void Weighing::rescale(double factor) {
    calibration_.points_per_division *= factor;
    tare_ /= factor;
    peak_ /= factor;
}

void Weighing::reset_peak() {
    peak_ = 0;
    follow_peak();
}

void Weighing::follow_peak() {
    peak_ = std::max(peak_, gross());
}

} // namespace rz::sim
