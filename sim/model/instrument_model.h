#pragma once
// One simulated weighing instrument: its holding registers, input registers, coils, discrete
// inputs and status byte, answering the MODBUS ASCII functions the program uses.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analog_output.h"
#include "ascii_line.h"
#include "register_map.h"
#include "set_points.h"
#include "weighing.h"

namespace rz::sim {

// A write that goes wrong on demand, for trying the program's handling of it.
enum class Write_fault {
    Refuse,   // not carried out: an exception reply, code 04 (device failure), instead
    Drop_ack, // carried out, but the acknowledgement never goes out
};

class Instrument_model {
public:
    // Silence after a restart command or a memory reset, in simulated seconds, unless set.
    static constexpr double Restart_seconds = 1.0;

    explicit Instrument_model(int address);

    int address() const { return address_; }

    // The reply line to a request addressed to this instrument whose LRC is right;
    // no value when the instrument stays silent.
    std::optional<std::string> respond(std::string_view request_line);

    // Live state.
    void set_division_code(int code); // holding register 0x1050; the weights keep their divisions
    // Weights in divisions, signed: the signs go to status bits 0x01 and 0x02. Each is placed as
    // if it had always been there, so it does not count as motion. The load puts that gross
    // weight on the cells and keeps the tare, so the net weight moves with it; the gross setter
    // keeps the net weight and the net setter the gross weight, the tare taking the difference.
    void set_load_divisions(int divisions);
    void set_net_divisions(int divisions);
    void set_gross_divisions(int divisions);
    void set_status_flags(int flags); // extra bits 0x10, 0x20, 0x40, 0x04 (stable) ...
    void set_silent(bool silent);     // answers nothing at all
    void set_restart_seconds(double seconds);
    // Writes addressed to this instrument (functions 06, 0F and 10) whose start register or
    // coil is start go wrong this way: the next times of them, or every one when times is 0.
    // Setting the same fault for the same start again replaces it. A write the instrument
    // refuses of its own accord is not an acknowledgement and leaves a Drop_ack as it was.
    void set_write_fault(std::uint16_t start, Write_fault fault, int times = 0);
    void set_wobble(bool wobble); // the weight moves with time
    void advance(double seconds);

    std::uint16_t holding(std::uint16_t reg) const;
    void set_holding(std::uint16_t reg, std::uint16_t value);
    std::uint16_t input(std::uint16_t reg) const;
    int status_byte() const;

    void set_inputs(int bits);              // digital input 1 in bit 0x01, input 2 in bit 0x02
    void set_firmware_version(int version); // input register 5, two digits: 23 is shown 2.3
    int coils() const;                      // relay outputs as function 01 reports them
    // The analog output at its terminals: mA on the current ranges, V on the voltage ranges.
    // It follows the weight, or sits at the bottom of its range in the zero adjustment (test
    // mode 3), at the top in the full-scale adjustment (4), at the level of 0x0803 in the
    // analog output test (6).
    double analog_output() const;
    bool restarting() const { return restart_left_ > 0; }

private:
    // The reply to a request addressed to this instrument; no value when it stays silent.
    std::optional<Bytes> serve_as_told(const Bytes& pdu);
    // Whether a fault set for writes at start is due now; counts it off when it is.
    bool fault_due(std::uint16_t start, Write_fault fault);
    Bytes serve(const Bytes& pdu);
    Bytes read_bits(const Bytes& pdu, int bits, int available) const;
    Bytes read_registers(const Bytes& pdu) const;
    Bytes write_single(const Bytes& pdu);
    Bytes write_registers(const Bytes& pdu);
    Bytes write_coils(const Bytes& pdu);
    // Exception code for a write of these values, 0 when the instrument takes it.
    int write_refusal(std::uint16_t start, const Bytes& values) const;
    void apply_writes(std::uint16_t start, const Bytes& values);
    void store(std::uint16_t reg, std::uint16_t value);
    void after_write(std::uint16_t reg, std::uint16_t value, double old_step);

    bool readable_holding(std::uint16_t reg) const;
    bool writable_holding(std::uint16_t reg) const;
    double step() const; // weight units per division
    // The calibration the datasheet values of a configuration give (none with a 0 among them).
    static std::optional<Calibration> Datasheet_of(const Registers& configuration);
    bool overloaded() const;
    Weights weights() const;

    void run_command(std::uint16_t value);
    void set_test_mode(std::uint16_t mode);
    void restart(const Registers& configuration, const Calibration& calibration);
    void memory_reset();
    void update_relays();

    int address_;
    Registers holding_; // the configuration the instrument works with
    Registers stored_;  // the configuration it keeps over a restart
    Calibration stored_calibration_;
    std::array<std::uint16_t, 4> commands_{}; // 0x0800-0x0803 as last written
    Weighing weighing_;
    std::array<bool, 2> reached_{}; // set-point state of the two outputs
    int extra_flags_ = 0;
    int inputs_ = 0;
    std::uint16_t firmware_version_ = Firmware_version;
    int test_coils_ = 0; // outputs as written during the output test
    bool silent_ = false;
    double restart_seconds_ = Restart_seconds;
    double restart_left_ = 0;
    // Start register and fault to the writes still to go wrong, 0 for every one.
    std::map<std::pair<std::uint16_t, Write_fault>, int> write_faults_;
};

} // namespace rz::sim
