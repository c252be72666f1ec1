#pragma once
// Where the instrument keeps what: the configuration registers with their factory values,
// the command registers, and the live registers that are worked out on every read.

#include <cstdint>
#include <map>

namespace rz::sim {

// Configuration holding registers, address to value. Which addresses are present is the map.
using Registers = std::map<std::uint16_t, std::uint16_t>;

namespace reg {
inline constexpr std::uint16_t Setpoint1 = 0x0110;
inline constexpr std::uint16_t Setpoint2 = 0x0111;
inline constexpr std::uint16_t Peak = 0x0200;
inline constexpr std::uint16_t Command = 0x0800;
inline constexpr std::uint16_t Argument = 0x0801; // sample weight, reset code
inline constexpr std::uint16_t Test_mode = 0x0802;
inline constexpr std::uint16_t Analog_level = 0x0803;
inline constexpr std::uint16_t Capacity = 0x1000; // 32 bits, high word first
inline constexpr std::uint16_t Sensitivity = 0x1002;
inline constexpr std::uint16_t Net_capacity = 0x1003;
inline constexpr std::uint16_t Dead_load = 0x1005;
inline constexpr std::uint16_t Operating_mode = 0x1010;
inline constexpr std::uint16_t Division = 0x1050;
inline constexpr std::uint16_t Motion_band = 0x1101;
inline constexpr std::uint16_t Output1 = 0x2000; // configuration word, hysteresis, timer, delay
inline constexpr std::uint16_t Output2 = 0x2004;
inline constexpr std::uint16_t Address = 0x3002;
inline constexpr std::uint16_t Analog = 0x4000; // full scale, source, range, trims, zero weight
inline constexpr std::uint16_t Analog_zero = 0x4003;
inline constexpr std::uint16_t Analog_full_scale = 0x4004;
} // namespace reg

// Values of the command register 0x0800.
namespace command {
inline constexpr std::uint16_t Zero_calibration = 0x0010;
inline constexpr std::uint16_t Span_calibration = 0x0011;
inline constexpr std::uint16_t Memory_reset = 0x0018;
inline constexpr std::uint16_t Store = 0x0020;
inline constexpr std::uint16_t Restore = 0x0021;
} // namespace command

inline constexpr int Firmware_version = 31;        // input register 5 unless set: shown 3.1
inline constexpr std::uint16_t Reset_code = 38425; // the memory reset only runs with it
inline constexpr int Input_registers = 6;
inline constexpr int Coil_count = 2;
inline constexpr int Discrete_inputs = 2;

// Every configuration register as it leaves the factory (the factory set, one table in
// register_map.cpp), the serial address set to address.
Registers Factory_registers(int address);

bool Is_command_register(std::uint16_t reg);
// A serial address an instrument can answer at: 1 to 247, the slave addresses MODBUS allows.
bool Is_serial_address(int value);
// Capacity, sensitivity, net weight and dead load: what the datasheet calibration comes from.
bool Is_datasheet_register(std::uint16_t reg);

// Weight units per division of a division code; a code outside the table leaves the
// instrument counting in whole units.
double Division_step(int code);

// A value the instrument refuses for that register (illegal data value).
bool Refused_value(std::uint16_t reg, std::uint16_t value);

// A 32-bit value kept in two registers, high word first.
std::uint32_t Pair_value(const Registers& registers, std::uint16_t high);

} // namespace rz::sim
