#pragma once
// The weighing side of the instrument: the load on the cells as converter points, the
// calibration that turns points into divisions, the tare, the peak memory and a slow,
// repeatable wobble of the load.

#include <optional>

namespace rz::sim {

struct Calibration {
    double zero_points = 0;         // converter points at zero gross weight
    double points_per_division = 1; // never 0
};

// Converter points per mV/V of cell signal; the converter counts up to +-131000 points.
inline constexpr double Points_per_mv_v = 30000;
inline constexpr double Converter_limit = 131000;

// The calibration the datasheet values give: capacity and dead load in whole weight units,
// sensitivity in ten-thousandths of mV/V, one division worth step weight units. No value when
// the capacity or the sensitivity is 0: the instrument then keeps the calibration it has.
std::optional<Calibration> Datasheet_calibration(double capacity, double sensitivity,
                                                 double dead_load, double step);

class Weighing {
public:
    // The wobble: the load is put on and taken off as by hand. It moves up by the amplitude,
    // back, down by the amplitude and back, each move taking Wobble_move seconds and followed
    // by a rest, four of them in a period. The rests are what lets the weight settle, as a
    // real one does between loadings.
    static constexpr double Wobble_amplitude = 20; // divisions
    static constexpr double Wobble_period = 20;    // seconds
    static constexpr double Wobble_move = 2;       // seconds
    // Motion is judged over this window, as the display's motion detection does.
    static constexpr double Motion_window = 0.5;

    explicit Weighing(const Calibration& calibration);

    double points() const; // converter points now
    double gross() const;  // divisions
    double net() const;    // divisions
    double signal() const; // mV/V
    double peak() const;   // highest gross weight since the last restart, 0 at least
    // True when the weight stayed within band divisions over the whole motion window. The
    // setters place a weight as if it had always been there: only the wobble moves it.
    bool stable(double band) const;

    void set_load(double divisions);  // the gross weight by the load: the tare stays
    void set_gross(double divisions); // keeps the net weight: the tare takes the difference
    void set_net(double divisions);   // through the tare: the gross weight stays
    void set_peak(double divisions);
    void set_wobble(bool wobble);
    void advance(double seconds);

    const Calibration& calibration() const { return calibration_; }
    // Another calibration for the same load on the cells: the weights move, the tare stays.
    void set_calibration(const Calibration& calibration);
    // Another calibration under the same weights: the load on the cells moves instead.
    void recalibrate(const Calibration& calibration);
    void zero_calibration(); // the load now on the cells becomes zero gross
    // The load now on the cells becomes sample divisions; false (nothing changes) when the
    // sample is 0 or the load is not above zero.
    bool span_calibration(double sample);
    // The division became factor times as large: the same load, fewer divisions.
    void rescale(double factor);
    // The peak memory starts again from the weight now on the scale.
    void reset_peak();

private:
    double wobble_at(double time) const; // divisions
    void follow_peak();

    Calibration calibration_;
    double load_points_; // the load on the cells, without the wobble
    double tare_ = 0;    // divisions
    double peak_ = 0;
    bool wobble_ = false;
    double wobble_start_ = 0;
    double time_ = 0;
};

} // namespace rz::sim
