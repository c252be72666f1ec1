#pragma once
// Small helpers shared by the simulator tests.

#include <QString>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/codec.h"
#include "sim/model/bus_model.h"
#include "sim/model/instrument_model.h"

namespace rz::sim::test {

// Frames of instrument 1 as it leaves the factory.
inline const std::string Status_of_1 = ":0107F8\r\n";
inline const std::string Status_reply = ":010704F4\r\n";
inline const std::string Division_of_1 = ":0103105000019B\r\n";
inline const std::string Division_reply = ":0103020009F1\r\n";

// The reply of the instrument to one request, empty text for silence.
inline std::string Ask(Instrument_model& instrument, std::string_view function,
                       std::string_view data) {
    return instrument.respond(Build_request(instrument.address(), function, data)).value_or("");
}

// Fault numbers of the tables: 0 drop, 1 corrupt LRC, 2 garbage, 3 cut, 4 bare CR. Sets that one
// fault to happen every time.
inline void Always(Bus_model& bus, int fault) {
    Faults faults;
    double* const probability[] = {&faults.drop, &faults.corrupt_lrc, &faults.garbage,
                                   &faults.cut, &faults.bare_cr};
    *probability[fault] = 1;
    bus.set_faults(faults);
}

inline QString Q(std::string_view text) {
    return QString::fromLatin1(text.data(), text.size());
}

// Converter points as the program decodes registers 2 and 3.
inline long long Decoded_points(const Instrument_model& instrument) {
    const auto v =
        static_cast<std::int32_t>(std::uint32_t{instrument.input(2)} << 16 | instrument.input(3));
    return static_cast<long long>(std::floor(v / 16.0)) - 131000;
}

} // namespace rz::sim::test
