#pragma once
// Whether a complete reply line answers the request just sent. A MODBUS ASCII frame carries no
// exchange number: the address and the function are all that tie a reply to its request. A
// reply that ended just after its time-out comes in while the next request waits; taken for
// that request's reply it would put every later reply one behind, and another instrument's
// status could be read as this one's. Such lines are passed over and the wait goes on.

#include <string_view>

namespace rz {

enum class Reply_match {
    Belongs,        // same address, and the function asked or its exception (function + 0x80)
    Unreadable,     // too short to carry an address and a function
    Other_address,  // another instrument's reply
    Other_function, // a reply to another request of this instrument
    Late,           // the same request's reply, come after its time-out (told by the link)
};

// With no request in hand (nothing sent since the port opened) every line belongs: there is
// nothing to compare it with. Only the characters of address and function are looked at; the
// rest is for the caller's judgement of the reply.
Reply_match Match_reply(std::string_view request, std::string_view reply);

const char* Match_name(Reply_match match);

} // namespace rz
