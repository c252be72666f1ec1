#pragma once
// The command line of raduzeze-sim.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "option_values.h"
#include "sim/model/bus_model.h"

namespace rz::sim {

struct Sim_options {
    std::string link;                 // where the symlink to the pseudo-terminal goes
    std::vector<int> addresses{1};    // instruments on the bus
    int pace_baud = 19200;            // 0: replies go out at once
    int delay_ms = 0;                 // from the end of a request to the start of its reply
    std::string log_path;             // empty: no frame log
    std::map<int, long long> weights; // divisions on the cells, without a tare
    std::map<int, long long> division_codes;
    std::map<int, long long> status_flags;
    std::map<int, long long> input_bits; // digital input 1 in bit 0x01, input 2 in 0x02
    std::map<int, long long> versions;
    std::set<int> wobbling;
    std::set<int> silent;
    Faults faults;
    std::vector<Block_fault> refusals;     // writes answered with an exception instead
    std::vector<Block_fault> dropped_acks; // writes carried out and left unanswered
    int restart_ms = static_cast<int>(Instrument_model::Restart_seconds * 1000);
};

struct Parse_result {
    std::optional<Sim_options> options; // set when the command line is good
    bool help = false;                  // --help was asked
    std::string error;                  // why the command line was refused
};

// args excludes the program name.
Parse_result Parse_options(const std::vector<std::string>& args);

std::string Usage_text();

} // namespace rz::sim
