// The memory reset: a code accepted by the password dialog becomes the reset command in slot
// 1 at the next online pass. The instrument restarts; the weight box says RESET until it
// answers again (Check_link).
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/access_code.h"
#include "setup/setup_loop.h"

namespace rz {

bool Setup_loop::Grant_memory_reset(const std::string& code) {
    if (!Access_code_accepted(code)) return false;
    reset_code_ = code;
    flags_.Reset_granted = true;
    return true;
}

// While offline an accepted code waits here until the window is online again.
void Setup_loop::Queue_memory_reset() {
    if (!flags_.Reset_granted) return;
    const std::optional<std::string> code = Access_value(reset_code_);
    flags_.Reset_granted = false;
    if (!code) return;
    const std::string values[] = {Hex4(Command_memory_reset), *code};
    slots_.put(
        Write_unit{Build_request(address(), "10", Write_block_data(Command_register, values))});
    flags_.Restart_pending = true;
}

} // namespace rz
