#pragma once
// A reply judged against the request it answers, for counting and showing what goes wrong on
// a line: nothing, or the one reason it cannot be taken.

#include <string>
#include <string_view>

namespace rz {

enum class Reply_failure {
    None,
    Timeout,      // nothing came
    Bad_lrc,      // the characters arrived, the check digits do not match them
    Malformed,    // not a frame: too short, characters outside the hex digits
    Wrong_length, // the data do not have the length the request asked for
    Exception,    // the instrument refused the request (its function + 0x80)
};

// What a reply to `request` must begin with from character 4 on: the function, and for the
// reads the byte count that the request's count gives ("0302", "0402", "07", "101100").
std::string Expected_prefix(std::string_view request);

// `reply` is what came back for `request`: empty after a time-out.
Reply_failure Judge_reply(std::string_view request, std::string_view reply);

// Whether `reply` acknowledges the write `request` (functions 06, 0F, 10): a good frame from
// the addressee that echoes the address, function, register and value (or count) sent. A
// reply with the right register but another value answers some other write: taking it would
// call done a write the instrument never made.
bool Acknowledges(std::string_view request, std::string_view reply);

// The exception code of a good exception reply to `request`; 0 for any other reply.
int Exception_code(std::string_view request, std::string_view reply);

// A short English name for logs and files ("time-out", "bad LRC").
const char* Failure_name(Reply_failure failure);

} // namespace rz
