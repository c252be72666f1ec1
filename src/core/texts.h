#pragma once
// Every text the user reads, in Italian and in English, in one table. A window asks for a
// caption by its key ("Form2.Command1", "Comm.title", "Msg.wrong_port.text"...), so a caption
// lives in one place and the tests can hold each one against the agreed wording.

#include <span>
#include <string>
#include <string_view>

#include "core/language.h"

namespace rz {

struct Text_row {
    std::string_view key;
    std::string_view italian;
    std::string_view english;
};

// The whole table, in the order written (for checks on the table itself).
std::span<const Text_row> Text_rows();

// The text of a key in the chosen language, UTF-8. An unknown key comes back as the key
// itself, so a missing row shows on screen instead of an empty caption.
std::string Text(std::string_view key, Language language);

} // namespace rz
