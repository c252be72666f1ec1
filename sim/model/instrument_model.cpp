#include "instrument_model.h"

#include <algorithm>
#include <cmath>

namespace rz::sim {

namespace {

std::uint16_t Magnitude(double value) {
    return static_cast<std::uint16_t>(std::min(std::abs(std::lround(value)), 65535L));
}

} // namespace

Instrument_model::Instrument_model(int address)
    : address_(address), holding_(Factory_registers(address)), stored_(holding_),
      stored_calibration_(*Datasheet_of(holding_)), weighing_(stored_calibration_) {
    update_relays();
}

std::optional<std::string> Instrument_model::respond(std::string_view request_line) {
    if (silent_ || restarting()) return std::nullopt;
    const std::optional<Bytes> request = Decode_line(request_line);
    if (!request) return std::nullopt;
    const int to = request->front();
    if (to != 0 && to != address_) return std::nullopt;
    const Bytes pdu(request->begin() + 1, request->end());
    // A broadcast is carried out by every instrument and answered by none. The faults on
    // demand stand for one instrument's exchanges with the program, which a broadcast is not.
    if (to == 0) {
        serve(pdu);
        return std::nullopt;
    }
    const std::optional<Bytes> answer = serve_as_told(pdu);
    if (!answer) return std::nullopt;
    Bytes reply = *answer;
    reply.insert(reply.begin(), static_cast<std::uint8_t>(to));
    return Encode_line(reply);
}

void Instrument_model::set_division_code(int code) {
    set_holding(reg::Division, static_cast<std::uint16_t>(code));
}

void Instrument_model::set_load_divisions(int divisions) {
    weighing_.set_load(divisions);
    update_relays();
}

void Instrument_model::set_net_divisions(int divisions) {
    weighing_.set_net(divisions);
    update_relays();
}

void Instrument_model::set_gross_divisions(int divisions) {
    weighing_.set_gross(divisions);
    update_relays();
}

void Instrument_model::set_status_flags(int flags) {
    extra_flags_ = flags & 0xFF;
}

void Instrument_model::set_silent(bool silent) {
    silent_ = silent;
}

void Instrument_model::set_restart_seconds(double seconds) {
    restart_seconds_ = seconds;
}

void Instrument_model::set_write_fault(std::uint16_t start, Write_fault fault, int times) {
    write_faults_[{start, fault}] = times;
}

bool Instrument_model::fault_due(std::uint16_t start, Write_fault fault) {
    const auto it = write_faults_.find({start, fault});
    if (it == write_faults_.end()) return false;
    if (it->second == 1)
        write_faults_.erase(it);
    else if (it->second > 1)
        --it->second;
    return true;
}

void Instrument_model::set_wobble(bool wobble) {
    weighing_.set_wobble(wobble);
    update_relays();
}

void Instrument_model::set_inputs(int bits) {
    inputs_ = bits & 3;
}

void Instrument_model::set_firmware_version(int version) {
    firmware_version_ = static_cast<std::uint16_t>(version);
}

void Instrument_model::advance(double seconds) {
    // Small steps, so that the peak memory and the set-points see the top of the wobble.
    constexpr double tick = 0.05;
    while (seconds > 0) {
        const double dt = std::min(tick, seconds);
        weighing_.advance(dt);
        update_relays();
        // Sums of ticks drift; a restart due within a microsecond is over.
        restart_left_ = restart_left_ - dt > 1e-6 ? restart_left_ - dt : 0;
        seconds -= dt;
    }
}

std::uint16_t Instrument_model::holding(std::uint16_t reg) const {
    if (reg == reg::Peak) return Magnitude(weighing_.peak());
    if (Is_command_register(reg)) return commands_[reg - reg::Command];
    const auto it = holding_.find(reg);
    return it == holding_.end() ? 0 : it->second;
}

void Instrument_model::set_holding(std::uint16_t reg, std::uint16_t value) {
    if (reg == reg::Peak) {
        weighing_.set_peak(value);
    } else if (Is_command_register(reg)) {
        commands_[reg - reg::Command] = value;
    } else {
        // Set up as if it had always been so: it survives a restart too.
        holding_[reg] = value;
        stored_[reg] = value;
        if (reg == reg::Address && Is_serial_address(value)) address_ = value;
        // A set-up datasheet or division is the one the instrument was calibrated for, so the
        // points and the signal agree with it; the weights set up stay in their divisions.
        if (reg == reg::Division || Is_datasheet_register(reg))
            if (const std::optional<Calibration> calibration = Datasheet_of(holding_)) {
                weighing_.recalibrate(*calibration);
                stored_calibration_ = *calibration;
            }
    }
    update_relays();
}

std::uint16_t Instrument_model::input(std::uint16_t reg) const {
    switch (reg) {
    case 0:
        return Magnitude(weighing_.net());
    case 1:
        return Magnitude(weighing_.gross());
    case 2:
    case 3: {
        // Sixteen times the points, offset by 131000 points, as a 32-bit two's complement.
        const std::int64_t scaled = std::llround(16 * (weighing_.points() + Converter_limit));
        const auto counts = static_cast<std::uint32_t>(scaled);
        return static_cast<std::uint16_t>(reg == 2 ? counts >> 16 : counts & 0xFFFF);
    }
    case 4:
        return Magnitude(weighing_.signal() * 1000);
    case 5:
        return firmware_version_;
    default:
        return 0;
    }
}

int Instrument_model::status_byte() const {
    int status = 0;
    if (std::lround(weighing_.net()) < 0) status |= 0x01;
    if (std::lround(weighing_.gross()) < 0) status |= 0x02;
    if (weighing_.stable(std::max<double>(1, holding(reg::Motion_band)))) status |= 0x04;
    if (std::lround(weighing_.signal() * 1000) < 0) status |= 0x08;
    if (std::abs(weighing_.points()) >= Converter_limit) status |= 0x20;
    if (overloaded()) status |= 0x40;
    return status | extra_flags_;
}

int Instrument_model::coils() const {
    if (commands_[reg::Test_mode - reg::Command] == 5) return test_coils_;
    int bits = 0;
    for (int k = 0; k < 2; ++k)
        if (Contact_closed(holding(k == 0 ? reg::Output1 : reg::Output2), reached_[k]))
            bits |= 1 << k;
    return bits;
}

double Instrument_model::analog_output() const {
    const auto word = [&](int k) { return holding(static_cast<std::uint16_t>(reg::Analog + k)); };
    const Analog_settings settings{word(0), word(1), word(2), word(3), word(4), word(5)};
    double fraction = 0;
    switch (commands_[reg::Test_mode - reg::Command]) {
    case 3:
        fraction = 0;
        break;
    case 4:
        fraction = 1;
        break;
    case 6:
        // The output stage ends at the top of its range, whatever level is asked for.
        fraction = std::min(1.0, commands_[reg::Analog_level - reg::Command] / Full_level);
        break;
    default:
        fraction = Analog_fraction(settings, weights());
        break;
    }
    return Analog_terminal(settings, fraction);
}

double Instrument_model::step() const {
    return Division_step(holding(reg::Division));
}

std::optional<Calibration> Instrument_model::Datasheet_of(const Registers& configuration) {
    const auto word = [&](std::uint16_t reg) { return configuration.at(reg); };
    return Datasheet_calibration(Pair_value(configuration, reg::Capacity), word(reg::Sensitivity),
                                 Pair_value(configuration, reg::Dead_load),
                                 Division_step(word(reg::Division)));
}

bool Instrument_model::overloaded() const {
    // Beyond the usable capacity by more than nine divisions the display gives up.
    double limit = Pair_value(holding_, reg::Net_capacity);
    if (limit == 0) limit = Pair_value(holding_, reg::Capacity);
    return limit > 0 && std::lround(weighing_.gross()) > std::lround(limit / step()) + 9;
}

} // namespace rz::sim
