#pragma once
// How each parameter sits in its register(s): register values to the text a field shows,
// and field texts (or list indexes) to the four hex digits that are written.
// Register values come in as read from a reply, 0 to 65535.

#include <string>
#include <string_view>

#include "protocol/conversions.h"

namespace rz {

enum class Encoding { U32, SENS, INT, TENTHS, WEIGHT, INDEX, OUTCFG, OFFSET };

// Two's complement reading of a 16-bit register: 0xFFFF is -1.
int Signed16(int reg);
// Unsigned 32-bit value of a high-word-first pair.
unsigned long U32_value(int high, int low);

// The four list indexes packed in an output configuration word.
struct Outcfg {
    int NeLor = 0; // bits 0-1: 0 net, 1 gross, 2 peak hold (3 has no entry)
    int ApCh = 0;  // bit 2: 0 normally open, 1 normally closed
    int PoNe = 0;  // bit 3: 0 positive, 1 negative weight
    int NoSta = 0; // bit 4: 0 immediate, 1 after stabilisation
    bool operator==(const Outcfg&) const = default;
};

// Register(s) to field text.
std::string Decode_u32(int high, int low); // " 100000"
std::string Decode_sens(int reg);          // 20000 -> " 2.0000"
std::string Decode_int(int reg);           // signed, "-1"
std::string Decode_tenths(int reg);        // 5 -> "0.5"
std::string Decode_weight(int reg, Scaling scaling);
int Decode_index(int reg); // signed; the caller keeps its selection when it is not listed
Outcfg Decode_outcfg(int reg);
std::string Decode_offset(int reg); // " 65535"

// Field text to the four hex digits written.
struct U32_words {
    std::string high;
    std::string low;
};
U32_words Encode_u32(std::string_view text);
std::string Encode_sens(std::string_view text);
std::string Encode_int(std::string_view text);
std::string Encode_tenths(std::string_view text);
std::string Encode_weight(std::string_view text, Scaling scaling);
std::string Encode_index(int index);
std::string Encode_outcfg(const Outcfg& config);
std::string Encode_offset(std::string_view text);

// Value of the function "06" write of a single-register list (ValDiv, OpMode):
// 14 gives "000E".
std::string Single_list_value(int index);

} // namespace rz
