/*
 * Returns the reset command's access value only when the typed text parses to exactly the access
 * code.
 */
#include "access_code.h"

#include "protocol/codec.h"
#include "setup/field_numbers.h"

namespace rz {

std::optional<std::string> Access_value(std::string_view typed) {
    const std::optional<double> value = Strict_number(typed);
    // A failed parse or any other number, such as 38426, gives nothing.
    if (!value || *value != Access_code) return std::nullopt;
    return Hex4(Access_code);
}

} // namespace rz
