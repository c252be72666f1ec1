#pragma once
// The state both main windows share: the instrument being talked to and the per-address
// tables. One instance lives in the application controller and is passed by reference; the
// exchange thread's while a loop runs.

#include <array>
#include <cstdint>
#include <string>

#include "protocol/conversions.h"

namespace rz {

inline constexpr int Bus_size = 32;    // addresses 1 to 32
inline constexpr int Table_size = 101; // per-address tables are indexed 0 to 100

struct Shared_state {
    int Current_addr = 1;
    std::array<std::uint8_t, Table_size> Fail_count{};
    std::array<std::uint8_t, Table_size> Div_value{};
    std::array<std::uint8_t, Table_size> Dec_count{};
    int Status_byte = 0;

    Scaling scaling_of(int address) const { return {Div_value.at(address), Dec_count.at(address)}; }
    Scaling scaling() const { return scaling_of(Current_addr); }
};

} // namespace rz
