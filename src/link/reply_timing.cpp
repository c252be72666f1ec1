/*
 * Predicts from an ASCII request line how many characters its reply will have, so the wait can
 * sleep until it could be complete; 0 means the length cannot be told.
 */
#include "reply_timing.h"

#include "link/codec.h"

namespace rz {

std::size_t Expected_reply_to(std::string_view request) {
    if (request.size() < 5 || request.front() != ':') return 0;
    const std::string_view function = request.substr(3, 2);
    if (function == "07") return 11;
    if (function == "06" || function == "0F" || function == "10") return 17;
    if (function != "01" && function != "02" && function != "03" && function != "04") return 0;
    // Address, function, first register, count: the count is characters 10 to 13.
    if (request.size() < 13) return 0;
    const unsigned long count = Hex_value(request.substr(9, 4));
    // Reading 2 registers: 11 + 4 * 2 = 19 characters.
    if (function == "03" || function == "04") return 11 + 4 * count;
    // Bits are packed eight to a byte: 10 coils take 2 bytes, 11 + 2 * 2 = 15.
    return 11 + 2 * ((count + 7) / 8);
}

} // namespace rz
