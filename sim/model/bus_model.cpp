#include "bus_model.h"

#include "ascii_line.h"

namespace rz::sim {

namespace {

// What a line picks up before a reply when a transmitter switches on: a NUL and some noise.
const std::string Line_noise("\0#?", 3);

} // namespace

Instrument_model& Bus_model::add(int address) {
    if (Instrument_model* existing = find(address)) return *existing;
    instruments_.push_back(std::make_unique<Instrument_model>(address));
    return *instruments_.back();
}

Instrument_model* Bus_model::find(int address) {
    for (const auto& instrument : instruments_)
        if (instrument->address() == address) return instrument.get();
    return nullptr;
}

void Bus_model::set_faults(const Faults& faults) {
    faults_ = faults;
    random_.seed(faults.seed);
}

std::string Bus_model::respond(std::string_view request_line) {
    const std::optional<Bytes> request = Decode_line(request_line);
    if (!request) return {};
    const int address = request->front();
    if (address == 0) {
        for (const auto& instrument : instruments_)
            instrument->respond(request_line);
        return {};
    }
    Instrument_model* instrument = find(address);
    if (!instrument) return {};
    std::optional<std::string> reply = instrument->respond(request_line);
    if (!reply) return {};
    return spoil(std::move(*reply));
}

void Bus_model::advance(double seconds) {
    for (const auto& instrument : instruments_)
        instrument->advance(seconds);
}

bool Bus_model::hit(double probability) {
    if (probability <= 0) return false;
    // Straight from the generator: the distributions of the standard library differ between
    // implementations, and a seed must give the same faults everywhere.
    return random_() / 4294967296.0 < probability;
}

std::string Bus_model::spoil(std::string reply) {
    if (hit(faults_.drop)) return {};
    const std::size_t lrc_at = reply.size() - 4;
    if (hit(faults_.corrupt_lrc)) reply[lrc_at + 1] = reply[lrc_at + 1] == '0' ? '1' : '0';
    if (hit(faults_.bare_cr)) reply.insert(1 + random_() % (lrc_at - 1), "\r");
    if (hit(faults_.cut)) reply.resize(reply.size() - 2);
    if (hit(faults_.garbage)) reply.insert(0, Line_noise);
    return reply;
}

} // namespace rz::sim
