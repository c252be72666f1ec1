#include "reply_timing.h"

#include "protocol/codec.h"

namespace rz {

std::size_t Expected_reply_to(std::string_view request) {
    if (request.size() < 5 || request.front() != ':') return 0;
    const std::string_view function = request.substr(3, 2);
    if (!Is_counted_read(function)) return Reply_length(function, 0);
    // Address, function, first register, count: the count is characters 10 to 13. Registers
    // take two bytes each, coils and inputs one bit.
    if (request.size() < 13) return 0;
    const unsigned long count = Hex_value(request.substr(9, 4));
    const bool registers = function == "03" || function == "04";
    return Reply_length(function, registers ? 2 * count : (count + 7) / 8);
}

} // namespace rz
