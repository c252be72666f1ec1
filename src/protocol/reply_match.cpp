#include "reply_match.h"

#include "protocol/codec.h"

namespace rz {

namespace {

// ":" then two characters of address and two of function.
constexpr std::size_t Head_length = 5;
// The shortest line that carries them: the head, CR LF.
constexpr std::size_t Shortest_line = Head_length + 2;

} // namespace

Reply_match Match_reply(std::string_view request, std::string_view reply) {
    if (request.size() < Head_length) return Reply_match::Belongs;
    if (reply.size() < Shortest_line) return Reply_match::Unreadable;
    if (reply.substr(1, 2) != request.substr(1, 2)) return Reply_match::Other_address;
    const std::string_view function = reply.substr(3, 2);
    const std::string_view asked = request.substr(3, 2);
    if (function == asked) return Reply_match::Belongs;
    // An exception reply: the function with its top bit set.
    const unsigned long value = Hex_value(function);
    if (value >= 0x80 && value - 0x80 == Hex_value(asked)) return Reply_match::Belongs;
    return Reply_match::Other_function;
}

const char* Match_name(Reply_match match) {
    switch (match) {
    case Reply_match::Belongs:
        return "belongs";
    case Reply_match::Unreadable:
        return "unreadable";
    case Reply_match::Other_address:
        return "other address";
    case Reply_match::Other_function:
        return "other function";
    case Reply_match::Late:
        return "after its time-out";
    }
    return "?";
}

} // namespace rz
