#pragma once
// One simulated weighing instrument: its holding registers, input registers, coils, discrete
// inputs and status byte, answering the MODBUS ASCII functions the program uses.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rz::sim {

class Instrument_model {
public:
    explicit Instrument_model(int address);

    int address() const { return address_; }

    // The reply line to a request addressed to this instrument whose LRC is right;
    // no value when the instrument stays silent.
    std::optional<std::string> respond(std::string_view request_line);

    // Live state.
    void set_division_code(int code);      // holding register 0x1050
    void set_net_divisions(int divisions); // signed: the sign goes to status bit 0x01
    void set_gross_divisions(int divisions);
    void set_status_flags(int flags); // extra bits 0x10, 0x20, 0x40, 0x04 (stable) ...
    void set_silent(bool silent);     // answers nothing at all
    void set_wobble(bool wobble);     // the weight moves with time
    void advance(double seconds);

    std::uint16_t holding(std::uint16_t reg) const;
    void set_holding(std::uint16_t reg, std::uint16_t value);
    std::uint16_t input(std::uint16_t reg) const;
    int status_byte() const;

private:
    int address_;
    std::map<std::uint16_t, std::uint16_t> holding_;
    // The rest of the state is the model's own; see instrument_model.cpp.
    struct State;
    std::map<std::string, double> live_;
    bool silent_ = false;
    bool wobble_ = false;
    double time_ = 0;
};

} // namespace rz::sim
