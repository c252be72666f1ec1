#include "register_map.h"

#include <cmath>

#include "analog_output.h"
#include "core/division.h"

namespace rz::sim {

namespace {

struct Factory_value {
    std::uint16_t reg;
    std::uint16_t value;
};

// The factory set: every configuration register as the instrument leaves the factory. It is
// one coherent instrument, so that the setup window can read every block and send any of them
// back unchanged: 50000 units of capacity at 2.0000 mV/V, all of it usable, counted in whole
// units, and MODBUS on its serial port. Filter, zero band, data format and analog full scale
// are not what the setup window starts with, so a block it never read gives itself away. The
// baud rate is the program's line, 19200, as an instrument on that bus must report; it is only
// reported: the simulated line runs at the pace it is given.
constexpr Factory_value Factory_set[] = {
    // Set-points 1 and 2: 0 leaves the outputs idle.
    {0x0110, 0},
    {0x0111, 0},
    // Capacity 50000 units (high word first), 2.0000 mV/V, net weight 50000, dead load 0.
    {0x1000, 0x0000},
    {0x1001, 0xC350},
    {0x1002, 20000},
    {0x1003, 0x0000},
    {0x1004, 0xC350},
    {0x1005, 0},
    {0x1006, 0},
    // Operating mode net; division code 9, step 1 without decimals.
    {0x1010, 0},
    {0x1050, 9},
    // Filter 5, motion band 2, auto zero at power up off, zero tracking 2, zero band 100.
    {0x1100, 5},
    {0x1101, 2},
    {0x1102, 0},
    {0x1103, 2},
    {0x1104, 100},
    // Each output: net, normally open, positive, immediate; hysteresis 2; no timer, no delay.
    {0x2000, 0},
    {0x2001, 2},
    {0x2002, 0},
    {0x2003, 0},
    {0x2004, 0},
    {0x2005, 2},
    {0x2006, 0},
    {0x2007, 0},
    // 19200 baud, MODBUS, the instrument's own address (filled in), no response delay, N-8-2
    // (the no-parity format MODBUS mode takes), nothing on the second port, whose address is 1
    // and baud rate 125 kbit/s.
    {0x3000, 2},
    {0x3001, 5},
    {0x3002, 0},
    {0x3003, 0},
    {0x3004, 6},
    {0x3005, 0},
    {0x3006, 1},
    {0x3007, 0},
    // Analog output: full scale at capacity (50000 divisions), following the net weight,
    // 0-20 mA, the zero and full-scale trims of its factory adjustment, no-load zero at 0.
    {0x4000, 50000},
    {0x4001, 0},
    {0x4002, 0},
    {0x4003, Factory_zero_trim},
    {0x4004, Factory_full_scale_trim},
    {0x4005, 0},
};

} // namespace

Registers Factory_registers(int address) {
    Registers r;
    for (const Factory_value& entry : Factory_set)
        r[entry.reg] = entry.value;
    r[reg::Address] = static_cast<std::uint16_t>(address);
    return r;
}

double Division_step(int code) {
    const Scaling scaling = Division_scaling(code);
    if (scaling.div == 0) return 1;
    return scaling.div / std::pow(10.0, scaling.dec);
}

bool Is_command_register(std::uint16_t reg) {
    return reg >= reg::Command && reg <= reg::Analog_level;
}

bool Is_serial_address(int value) {
    return value >= 1 && value <= 247;
}

bool Is_datasheet_register(std::uint16_t reg) {
    return reg >= reg::Capacity && reg <= reg::Dead_load + 1;
}

bool Refused_value(std::uint16_t reg, std::uint16_t value) {
    switch (reg) {
    case reg::Command:
        return value != command::Zero_calibration && value != command::Span_calibration &&
               value != command::Memory_reset && value != command::Store &&
               value != command::Restore;
    case reg::Test_mode:
        return value != 0 && (value < 3 || value > 6);
    case reg::Division:
        return value > 14;
    case reg::Address:
        // Taken, it would leave the register saying one address and the instrument answering
        // at another.
        return !Is_serial_address(value);
    default:
        return false;
    }
}

std::uint32_t Pair_value(const Registers& registers, std::uint16_t high) {
    const auto word = [&](std::uint16_t at) {
        const auto it = registers.find(at);
        return it == registers.end() ? 0u : static_cast<std::uint32_t>(it->second);
    };
    return word(high) << 16 | word(static_cast<std::uint16_t>(high + 1));
}

} // namespace rz::sim
