#pragma once
// The relay outputs as the set-points drive them outside the output test.

#include <cstdint>

namespace rz::sim {

// One output: its configuration word (bits 0-1 net/gross/peak, bit 2 normally closed,
// bit 3 negative weight, bit 4 after stabilisation), its set-point and hysteresis in divisions.
struct Output_settings {
    std::uint16_t config = 0;
    std::uint16_t setpoint = 0;
    std::uint16_t hysteresis = 0;
};

struct Weights {
    double net = 0;
    double gross = 0;
    double peak = 0;
    bool stable = true;
};

// Whether the output is active now, given whether it was before. A set-point of 0 leaves the
// output idle; once active it drops out only below set-point minus hysteresis.
bool Setpoint_reached(const Output_settings& output, const Weights& weights, bool was_reached);

// The contact as the coil read reports it: 1 closed, 0 open.
bool Contact_closed(std::uint16_t config, bool reached);

} // namespace rz::sim
