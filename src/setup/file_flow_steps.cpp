// The setup loop as the setup-file flows use it: each operation carried out to its outcome
// within the file step, as the old flows held the loop while they ran.
#include <utility>

#include "setup/setup_loop.h"

namespace rz {

namespace {

// Far more than a write can need (six tries of each of two slots); only a guard.
constexpr int Wait_steps = 64;

} // namespace

int Setup_loop::take_file_request() {
    return std::exchange(flags_.File_request, 0);
}

bool Setup_loop::offline() const {
    return flags_.Offline_edit;
}

bool Setup_loop::read_all_groups() {
    Read_all_groups();
    return flags_.Read_all_ok;
}

bool Setup_loop::wait_for_division(int reads) {
    const auto known = [this] { return state_.Div_value[state_.Current_addr] != 0; };
    for (int read = 0; read < reads && !known() && !halted(); ++read)
        Read_div_code();
    return known();
}

// Serves the slots until the instrument acknowledged the group or the write was given up.
bool Setup_loop::write_group(Group group, const Param_set& values) {
    if (!Send_group(group, values)) return false;
    const int dropped = slots_.dropped();
    slots_.hold();
    Serve_slot1();
    for (int step = 0; step < Wait_steps && slots_.pending() && !halted(); ++step) {
        Serve_slot1();
        Serve_slot2();
    }
    return !slots_.pending() && slots_.dropped() == dropped;
}

} // namespace rz
