#pragma once
// A frame's bytes as the traffic view and its saved file show them. Whatever came off the line,
// the result is one line of printable ASCII: it cannot break a table cell, a tab-separated
// file, or the text encoding of either.

#include <optional>
#include <string>
#include <string_view>

namespace rz {

// Printable ASCII as it is, CR and LF as "<CR>" and "<LF>". A frame holding any other byte
// (line noise, NUL, 0xFF, a tab, UTF-8) is shown whole as "hex: 3A 30 FF ...", so that no
// byte of it is hidden and none is taken for a character it is not.
std::string Frame_text(std::string_view bytes);

// The address (":03..." is 3) and the function (":0304..." is 4) a frame names, from the two
// hex digits after the colon and the two after those; none when the frame does not start with
// a colon or is too short, or the digits are not hex. No address, no function.
std::optional<int> Frame_address(std::string_view bytes);
std::optional<int> Frame_function(std::string_view bytes);

} // namespace rz
