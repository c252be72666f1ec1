#pragma once
// The state both main windows share: the instrument being talked to, the per-address
// tables and the application settings. One instance lives in the application controller and
// is passed by reference.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/conversions.h"

namespace rz {

inline constexpr int Bus_size = 32;    // addresses 1 to 32
inline constexpr int Table_size = 101; // per-address tables are indexed 0 to 100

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

    bool english() const { return Language_flag == 1; }
};

struct Shared_state {
    int Current_addr = 1;
    std::array<std::uint8_t, Table_size> Fail_count{};
    std::array<std::uint8_t, Table_size> Div_value{};
    std::array<std::uint8_t, Table_size> Dec_count{};
    int Status_byte = 0;

    Prog_settings settings;

    Scaling scaling_of(int address) const { return {Div_value.at(address), Dec_count.at(address)}; }
    Scaling scaling() const { return scaling_of(Current_addr); }
};

} // namespace rz
