#pragma once
// The access code of the memory reset, as the password dialog judges the typed text and as
// the reset command carries it.

#include <optional>
#include <string>
#include <string_view>

namespace rz {

inline constexpr int Access_code = 38425;

// The four hex digits the reset command carries for the typed text; nothing when the text
// is not the access code. The text is judged as a whole number (spaces around it and leading
// zeros do not matter, "38425.0" is the code) and the number judged is the number sent: the
// instrument runs the reset only with the code itself.
std::optional<std::string> Access_value(std::string_view typed);

inline bool Access_code_accepted(std::string_view typed) {
    return Access_value(typed).has_value();
}

} // namespace rz
