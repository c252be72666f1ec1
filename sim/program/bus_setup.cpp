/*
 * Adds every listed address first, because each later step looks the instrument up with find. Then
 * the per-address settings, wobble, silence and write faults are applied. The restart time goes to
 * every instrument, and the bus-wide faults come last.
 */
#include "bus_setup.h"

namespace rz::sim {

void Populate_bus(Bus_model& bus, const Sim_options& options) {
    for (int address : options.addresses)
        bus.add(address);
    // Parse_options has checked that every address named below is on the bus.
    for (const auto& [address, code] : options.division_codes)
        bus.find(address)->set_division_code(static_cast<int>(code));
    // The option maps hold long long values, which are cast to int for the setters.
    for (const auto& [address, divisions] : options.weights)
        bus.find(address)->set_load_divisions(static_cast<int>(divisions));
    for (const auto& [address, flags] : options.status_flags)
        bus.find(address)->set_status_flags(static_cast<int>(flags));
    for (const auto& [address, bits] : options.input_bits)
        bus.find(address)->set_inputs(static_cast<int>(bits));
    for (const auto& [address, version] : options.versions)
        bus.find(address)->set_firmware_version(static_cast<int>(version));
    for (int address : options.wobbling)
        bus.find(address)->set_wobble(true);
    for (int address : options.silent)
        bus.find(address)->set_silent(true);
    // A times of 0 applies the fault to every write at that start register.
    for (const Block_fault& fault : options.refusals)
        bus.find(fault.address)->set_write_fault(fault.start, Write_fault::Refuse, fault.times);
    for (const Block_fault& fault : options.dropped_acks)
        bus.find(fault.address)->set_write_fault(fault.start, Write_fault::Drop_ack, fault.times);
    // Given to every address, not only to those with other settings.
    for (int address : options.addresses)
        bus.find(address)->set_restart_seconds(options.restart_ms / 1000.0);
    bus.set_faults(options.faults);
}

} // namespace rz::sim
