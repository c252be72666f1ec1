// The setup loop as the setup-file flows use it: each operation carried out to its outcome
// within the file step, as the old flows held the loop while they ran.
#include <utility>

#include "bus/group_write.h"
#include "setup/setup_loop.h"

namespace rz {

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
// The journal tells these writes from the window's Sends.
bool Setup_loop::write_group(Group group, const Param_set& values) {
    if (!Send_group(group, values)) return false;
    const QString source = journal_.source();
    journal_.set_source(QStringLiteral("setup file"));
    const bool written = Serve_until_acknowledged(
        slots_, [this] { Serve_slot1(); }, [this] { Serve_slot2(); }, [this] { return halted(); });
    journal_.set_source(source);
    return written;
}

} // namespace rz
