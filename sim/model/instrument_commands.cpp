// What a write does inside the instrument beyond storing the value: the datasheet
// calibration, the division, the serial address, the commands, the test modes and restarts.
#include "instrument_model.h"

namespace rz::sim {

void Instrument_model::apply_writes(std::uint16_t start, const Bytes& values) {
    const double old_step = step();
    const std::size_t count = values.size() / 2;
    // Every value is in place before any takes effect: the memory reset command reads its code
    // from the register written together with it.
    for (std::size_t k = 0; k < count; ++k)
        store(static_cast<std::uint16_t>(start + k),
              static_cast<std::uint16_t>(values[2 * k] << 8 | values[2 * k + 1]));
    bool datasheet_changed = false;
    for (std::size_t k = 0; k < count; ++k) {
        const auto reg = static_cast<std::uint16_t>(start + k);
        datasheet_changed = datasheet_changed || Is_datasheet_register(reg);
        after_write(reg, holding(reg), old_step);
    }
    // New datasheet values are a new calibration for the load already on the cells.
    if (datasheet_changed)
        if (const std::optional<Calibration> calibration = Datasheet_of(holding_))
            weighing_.set_calibration(*calibration);
    update_relays();
}

void Instrument_model::store(std::uint16_t reg, std::uint16_t value) {
    if (Is_command_register(reg))
        commands_[reg - reg::Command] = value;
    else
        holding_[reg] = value;
}

void Instrument_model::after_write(std::uint16_t reg, std::uint16_t value, double old_step) {
    switch (reg) {
    case reg::Division:
        // The same load in divisions of the new size.
        weighing_.rescale(step() / old_step);
        break;
    case reg::Address:
        address_ = value; // write_refusal lets only a serial address through
        break;
    case reg::Test_mode:
        set_test_mode(value);
        break;
    case reg::Command:
        run_command(value);
        break;
    default:
        break;
    }
}

void Instrument_model::run_command(std::uint16_t value) {
    switch (value) {
    case command::Zero_calibration:
        weighing_.zero_calibration();
        break;
    case command::Span_calibration:
        weighing_.span_calibration(commands_[reg::Argument - reg::Command]);
        break;
    case command::Memory_reset:
        if (commands_[reg::Argument - reg::Command] == Reset_code) memory_reset();
        break;
    case command::Store:
        stored_ = holding_;
        stored_calibration_ = weighing_.calibration();
        break;
    case command::Restore:
        restart(stored_, stored_calibration_);
        break;
    default:
        break;
    }
}

void Instrument_model::set_test_mode(std::uint16_t mode) {
    // The output test starts with both relays released, the analog test at the bottom of the
    // range: nothing moves before the program says where to.
    if (mode == 5) test_coils_ = 0;
    if (mode == 6) commands_[reg::Analog_level - reg::Command] = 0;
}

void Instrument_model::restart(const Registers& configuration, const Calibration& calibration) {
    holding_ = configuration;
    const std::uint16_t address = holding(reg::Address);
    if (Is_serial_address(address)) address_ = address;
    weighing_.set_calibration(calibration);
    weighing_.reset_peak();
    commands_ = {};
    test_coils_ = 0;
    reached_ = {};
    restart_left_ = restart_seconds_;
    update_relays();
}

void Instrument_model::memory_reset() {
    // The serial address survives, or the instrument would vanish from the bus it sits on.
    stored_ = Factory_registers(address_);
    stored_calibration_ = *Datasheet_of(stored_);
    restart(stored_, stored_calibration_);
}

Weights Instrument_model::weights() const {
    return {weighing_.net(), weighing_.gross(), weighing_.peak(), (status_byte() & 0x04) != 0};
}

void Instrument_model::update_relays() {
    const Weights weights = this->weights();
    for (int k = 0; k < 2; ++k) {
        const std::uint16_t base = k == 0 ? reg::Output1 : reg::Output2;
        const Output_settings output{holding(base),
                                     holding(static_cast<std::uint16_t>(reg::Setpoint1 + k)),
                                     holding(static_cast<std::uint16_t>(base + 1))};
        reached_[k] = Setpoint_reached(output, weights, reached_[k]);
    }
}

} // namespace rz::sim
