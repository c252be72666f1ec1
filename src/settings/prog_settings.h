#pragma once
// The application's settings, a value: the application controller reads them at the
// monitor's load step and hands a copy to each window and loop it makes.

#include <array>
#include <string>

#include "core/language.h"

namespace rz {

// prog.ini, as read at the monitor's load step.
struct Prog_settings {
    int Monitor_timeout = 300; // ms for a whole reply in the monitor window
    int Setup_timeout = 300;   // ms for a whole reply in the setup window
    int Bus_delay = 0;         // ms between instruments
    int Com_number = 1;
    int Language_type = 0; // 1 hides the language menu item
    int Language_flag = 0; // 1 English, anything else Italian
    // Lines 1 to 3 as they stood, written back unchanged.
    std::array<std::string, 3> Ini_lines{"Monitor Timeout (ms) = 300", "Setup Timeout (ms) = 300",
                                         "Bus Delay (ms) = 0"};

    Language language() const { return Language_of_flag(Language_flag); }
};

} // namespace rz
