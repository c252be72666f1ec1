/*
 * Turns a display division code into the step and decimal count the instrument uses, and stores
 * them for the current address in the shared state so that weights can be scaled.
 */
#include "division.h"

namespace rz {

const std::array<std::string_view, Division_codes> Division_texts = {
    "0.001", "0.002", "0.005", "0.01", "0.02", "0.05", "0.1", "0.2",
    "0.5",   "1",     "2",     "5",    "10",   "20",   "50"};

Scaling Division_scaling(int code) {
    if (code < 0 || code >= Division_codes) return {0, 0};
    static constexpr int steps[3] = {1, 2, 5};
    // Codes 0 to 11 cycle through steps 1, 2 and 5, and the decimals drop by one every three
    // codes. Code 7 gives step 7 % 3 = 1 → 2, with 3 - 7 / 3 = 1 decimal, which is "0.2".
    if (code < 12) return {steps[code % 3], 3 - code / 3};
    static constexpr int big[3] = {10, 20, 50};
    return {big[code - 12], 0};
}

} // namespace rz

#include "core/shared_state.h"

namespace rz {

void Set_division(Shared_state& state, int code) {
    const Scaling scaling = Division_scaling(code);
    state.Div_value.at(state.Current_addr) = static_cast<std::uint8_t>(scaling.div);
    state.Dec_count.at(state.Current_addr) = static_cast<std::uint8_t>(scaling.dec);
}

} // namespace rz
