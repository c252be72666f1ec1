#pragma once
// The analog output: the weight it follows, or the level a test or an adjustment mode holds it
// at, through the zero and full-scale trims to the current or voltage at its terminals.

#include <cstdint>

#include "set_points.h"

namespace rz::sim {

// The analog block, registers 0x4000 to 0x4005.
struct Analog_settings {
    std::uint16_t full_scale = 0;      // weight in divisions at the top of the range
    std::uint16_t source = 0;          // 0 net, 1 gross, 2 peak
    std::uint16_t range = 0;           // 0: 0-20 mA, 1: 4-20 mA, 2: 0-10 V, 3: 0-5 V
    std::uint16_t zero_trim = 0;       // converter counts at the bottom of the range
    std::uint16_t full_scale_trim = 0; // converter counts at the top of the range
    std::uint16_t zero_weight = 0;     // weight in divisions at the bottom of the range
};

// The converter counts at which this unit's output stage gives the exact ends of its ranges,
// as its factory adjustment found them: the factory trims give exact ends, and a trim the
// user moves shifts its end by one converter step a count, which is what the adjustment on
// the setup window's "Analog" tab is for.
inline constexpr std::uint16_t Factory_zero_trim = 120;
inline constexpr std::uint16_t Factory_full_scale_trim = 63900;

// Level register 0x0803 at 100 per cent of the range (the program writes per cent x 640).
inline constexpr double Full_level = 64000;

// The part of the range (0 bottom, 1 top) the weights ask for: from the zero weight to the
// full-scale weight, held at the ends beyond them.
double Analog_fraction(const Analog_settings& settings, const Weights& weights);

// What the terminals give for that part of the range with these trims: mA on the current
// ranges, V on the voltage ranges. Never below 0: the output stage cannot drive backwards.
double Analog_terminal(const Analog_settings& settings, double fraction);

} // namespace rz::sim
