/*
 * Converts between raw register values and the texts the entry fields show, and from field texts
 * back to the hex digits written to the instrument. Decoders first mask each reading to 16 bits,
 * then read it as unsigned, signed, tenths, four fixed decimals, or a weight scaled by the
 * division. Encoders pass the field text through the protocol conversions. Integer texts go
 * through General_format from a double, so decoders and encoders share one number format.
 */
#include "encodings.h"

#include <cmath>

#include "protocol/codec.h"

namespace rz {

namespace {

int Low16(int reg) {
    return reg & 0xFFFF;
}

std::string Integer_text(long long value) {
    return General_format(static_cast<double>(value));
}

} // namespace

int Signed16(int reg) {
    const int low = Low16(reg);
    // Values from 0x8000 up are negative: 0xFFFE gives 65534 - 65536 = -2.
    return low >= 0x8000 ? low - 0x10000 : low;
}

unsigned long U32_value(int high, int low) {
    return static_cast<unsigned long>(Low16(high)) * 65536UL +
           static_cast<unsigned long>(Low16(low));
}

std::string Decode_u32(int high, int low) {
    return Pad_display(Integer_text(static_cast<long long>(U32_value(high, low))));
}

std::string Decode_sens(int reg) {
    std::string digits = Integer_text(Low16(reg));
    // Padded to five digits so the point lands after the first one: 500 becomes "00500" and reads
    // " 0.0500".
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return " " + digits.substr(0, 1) + "." + digits.substr(1);
}

std::string Decode_int(int reg) {
    return Integer_text(Signed16(reg));
}

std::string Decode_tenths(int reg) {
    const int value = Signed16(reg);
    // The sign stays in front, so that -5 reads "-0.5" and goes back as the same tenths.
    std::string digits = Integer_text(std::abs(value));
    // A single digit gets a leading 0 so the point has a digit before it: 5 becomes "05", then
    // "0.5".
    if (digits.size() < 2) digits.insert(0, 1, '0');
    digits.insert(digits.size() - 1, ".");
    return value < 0 ? "-" + digits : digits;
}

std::string Decode_weight(int reg, Scaling scaling) {
    // A division that is not known yet (step 0) shows the raw division count.
    const long long step = scaling.div != 0 ? scaling.div : 1;
    return Reg_to_display(Integer_text(Low16(reg) * step), scaling.dec);
}

int Decode_index(int reg) {
    return Signed16(reg);
}

Outcfg Decode_outcfg(int reg) {
    // Bits 5 to 15 mean nothing and are left out, so no stray high bit changes an index.
    return {reg & 3, (reg & 4) / 4, (reg & 8) / 8, (reg & 16) / 16};
}

std::string Decode_offset(int reg) {
    return " " + Integer_text(Low16(reg));
}

U32_words Encode_u32(std::string_view text) {
    const double value = Numeric_value(text);
    const double high = std::floor(value / 65536.0);
    // The high word is the floor of value / 65536 and the low word is the rounded remainder:
    // 100000 gives 1 and 34464.
    const double low = std::fmod(std::nearbyint(value), 65536.0);
    return {Text_to_reg(General_format(high)), Text_to_reg(General_format(low))};
}

std::string Encode_sens(std::string_view text) {
    return Text_to_reg(text);
}

std::string Encode_int(std::string_view text) {
    return Text_to_reg(text);
}

std::string Encode_tenths(std::string_view text) {
    return Tenths_to_reg(text);
}

std::string Encode_weight(std::string_view text, Scaling scaling) {
    return Weight_to_reg(text, scaling);
}

std::string Encode_index(int index) {
    return Text_to_reg(Integer_text(index));
}

std::string Encode_outcfg(const Outcfg& config) {
    // Packs the four indexes back into bits 0-1, 2, 3 and 4, the same layout Decode_outcfg
    // unpacks.
    return Encode_index(config.NeLor + 4 * config.ApCh + 8 * config.PoNe + 16 * config.NoSta);
}

std::string Encode_offset(std::string_view text) {
    return Text_to_reg(text);
}

std::string Single_list_value(int index) {
    return Hex4(index);
}

} // namespace rz
