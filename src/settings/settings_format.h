#pragma once
// prog.ini and Strum.ini as text: reading them the way the old program did and writing them
// in the layout it wrote. No files here; settings_files.h does the reading and writing.

#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "settings/prog_settings.h"

namespace rz {

// The six values of prog.ini, in the order of its lines.
enum class Prog_value {
    Monitor_timeout,
    Setup_timeout,
    Bus_delay,
    Com_number,
    Language_type,
    Language_flag
};
inline constexpr int Prog_values = 6;

const char* Prog_value_name(Prog_value value);

struct Prog_ini_read {
    Prog_settings settings;
    // Values the text did not give (missing line, no "=", not a digit) or gave unusable
    // (a time-out of 0 or less), so they hold their defaults.
    std::bitset<Prog_values> defaulted;

    bool was_defaulted(Prog_value value) const {
        return defaulted.test(static_cast<std::size_t>(value));
    }
};

// Never fails: whatever the text lacks takes its default and is named in `defaulted`.
Prog_ini_read Parse_prog_ini(std::string_view text);

// Six lines with CR LF: Ini_lines 1 to 3 as they stand, then port, language type, language.
std::string Format_prog_ini(const Prog_settings& settings);

// Strum.ini: entry i is address i + 1.
using Enabled_addresses = std::array<bool, Bus_size>;

// A line whose numeric value is exactly 1 enables its address; anything else, and every line
// past the end of the text, leaves it disabled.
Enabled_addresses Parse_strum_ini(std::string_view text);

// 32 lines " 1" or " 0" with CR LF.
std::string Format_strum_ini(const Enabled_addresses& enabled);

// One line of a settings file as the old program's field reader saw it: spaces around it
// dropped, cut at the first comma or double quote.
std::string_view Ini_field(std::string_view line);

// The numbers of lines 1 to 3 as the serial-port dialog set them: a line whose number
// changed is written anew after its own "=" ("Monitor Timeout (ms) = 500"); a line whose
// number is the same stays as it stood.
void Set_line_numbers(Prog_settings& settings, int monitor_timeout, int setup_timeout,
                      int bus_delay);

} // namespace rz
