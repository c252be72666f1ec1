/*
 * Turns live register values into the fixed-width texts shown for the instrument's weight,
 * converter points, input signal, firmware version and status.
 */
#include "live_texts.h"

#include <cstdint>

#include "protocol/conversions.h"

namespace rz {

std::string Status_text(int status_byte) {
    // 0x10 is tested first, then 0x20, then 0x40, so when several bits are set the lowest one
    // decides.
    if (status_byte & 0x10) return "_______";
    if (status_byte & 0x20) return "-------";
    if (status_byte & 0x40) return " O - L ";
    return {};
}

std::string Weight_text(int reg, int div_value, int dec_count, bool negative) {
    const long product = static_cast<long>(reg) * div_value;
    std::string text = std::to_string(product);
    // A zero weight never gets a minus sign.
    if (product != 0 && negative) text.insert(0, "-");
    return Reg_to_display(text, dec_count);
}

std::string Points_text(int high, int low) {
    const auto raw = static_cast<std::uint32_t>((high & 0xFFFF) << 16 | (low & 0xFFFF));
    const long long value = static_cast<std::int32_t>(raw);
    // Divided rounding down, also for a negative pair.
    const long long points = value >= 0 ? value / 16 : -((-value + 15) / 16);
    const long long shown = points - 131000;
    return Pad_display(std::to_string(shown));
}

std::string Signal_text(int reg, bool negative) {
    std::string digits = std::to_string(reg & 0xFFFF);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    if (reg != 0 && negative) digits.insert(0, "-");
    // The point goes before the last three digits: 1500 gives "1.500", and 5 gives "0005", then
    // "0.005".
    digits.insert(digits.size() - 3, ".");
    return Pad_display(digits);
}

std::string Version_text(int reg) {
    const std::string digits = std::to_string(reg & 0xFFFF);
    // Only the first and last digits are used, so 123 gives "1.3".
    if (digits.size() > 1) return digits.substr(0, 1) + "." + digits.substr(digits.size() - 1);
    return "0." + digits;
}

} // namespace rz
