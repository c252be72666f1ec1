#include "register_map.h"

#include <cmath>
#include <initializer_list>

#include "core/division.h"

namespace rz::sim {

namespace {

void Put_block(Registers& registers, std::uint16_t start,
               std::initializer_list<std::uint16_t> values) {
    for (std::uint16_t value : values)
        registers[start++] = value;
}

} // namespace

Registers Factory_registers(int address) {
    Registers r;
    Put_block(r, reg::Setpoint1, {0, 0});
    // 50000 units of capacity at 2.0000 mV/V, all of it usable, no dead load.
    Put_block(r, reg::Capacity, {0x0000, 0xC350, 20000, 0x0000, 0xC350, 0, 0});
    r[reg::Operating_mode] = 0;
    r[reg::Division] = 9; // step 1, no decimals
    // Filter, motion band, auto zero (tenths of a per cent), zero tracking, zero band.
    Put_block(r, 0x1100, {2, 2, 0, 2, 10});
    // Per output: net, normally open, positive, immediate; hysteresis 2; no timer, no delay.
    Put_block(r, reg::Output1, {0, 2, 0, 0, 0, 2, 0, 0});
    // 19200 baud, MODBUS, address, no response delay, N-8-2, no second channel, its address 1,
    // 125 kbit/s.
    Put_block(r, 0x3000, {2, 5, static_cast<std::uint16_t>(address), 0, 6, 0, 1, 0});
    // Full scale at 10000 divisions from the net weight, 0-20 mA, factory trims, zero at 0.
    Put_block(r, 0x4000, {10000, 0, 0, 120, 63900, 0});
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
