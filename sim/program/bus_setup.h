#pragma once
// Puts the instruments of the command line on the simulated bus.

#include "options.h"
#include "sim/model/bus_model.h"

namespace rz::sim {

void Populate_bus(Bus_model& bus, const Sim_options& options);

} // namespace rz::sim
