#pragma once
// The simulated bus: instruments at chosen addresses behind one line. Given a request line it
// gives the text the line carries back: a reply, nothing (no instrument at that address, bad
// LRC, a dropped request, a silent instrument), or a reply spoilt by an injected fault.

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "instrument_model.h"

namespace rz::sim {

// Faults injected into replies, each with its own probability (0 = never, 1 = always).
struct Faults {
    double drop = 0;        // the reply is not sent
    double corrupt_lrc = 0; // the reply goes out with a wrong LRC
    double garbage = 0;     // stray characters go out before the ":"
    double cut = 0;         // the reply stops short of its CR LF
    double bare_cr = 0;     // a lone CR (no LF after it) goes out inside the reply
    unsigned seed = 1;
};

class Bus_model {
public:
    // The instrument answering at address; a new one when none does yet.
    Instrument_model& add(int address);
    // The instrument answering at address now (its serial address can be rewritten).
    Instrument_model* find(int address);
    // Also restarts the fault sequence from faults.seed.
    void set_faults(const Faults& faults);

    // The text the bus sends back for one request line; empty when nothing answers.
    std::string respond(std::string_view request_line);

    // Moves every instrument's simulated time on (changing weights).
    void advance(double seconds);

private:
    bool hit(double probability);
    std::string spoil(std::string reply);

    std::vector<std::unique_ptr<Instrument_model>> instruments_;
    Faults faults_;
    std::mt19937 random_{1};
};

} // namespace rz::sim
