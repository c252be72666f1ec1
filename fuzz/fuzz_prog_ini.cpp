// prog.ini is a text file anyone can edit: whatever it holds, the values read must be usable
// and writing them back must read the same again.
#include <cstdint>
#include <string_view>

#include "settings/settings_format.h"
#include "require.h"

using namespace rz;

namespace {

bool Same(const Prog_settings& a, const Prog_settings& b) {
    return a.Monitor_timeout == b.Monitor_timeout && a.Setup_timeout == b.Setup_timeout &&
           a.Bus_delay == b.Bus_delay && a.Com_number == b.Com_number &&
           a.Language_type == b.Language_type && a.Language_flag == b.Language_flag &&
           a.Ini_lines == b.Ini_lines;
}

void Check_usable(const Prog_settings& s) {
    RZ_REQUIRE(s.Monitor_timeout >= 1 && s.Monitor_timeout <= 32767);
    RZ_REQUIRE(s.Setup_timeout >= 1 && s.Setup_timeout <= 32767);
    RZ_REQUIRE(s.Bus_delay >= 0 && s.Bus_delay <= 32767);
    for (int digit : {s.Com_number, s.Language_type, s.Language_flag})
        RZ_REQUIRE(digit >= 0 && digit <= 9);
    for (const std::string& line : s.Ini_lines) {
        RZ_REQUIRE(line.find('=') != std::string::npos);
        RZ_REQUIRE(line.find('\n') == std::string::npos);
        RZ_REQUIRE(line.find_first_of(",\"") == std::string::npos);
        RZ_REQUIRE(line.front() != ' ' && line.back() != ' ');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Prog_ini_read first = Parse_prog_ini(text);
    Check_usable(first.settings);

    const Prog_ini_read again = Parse_prog_ini(Format_prog_ini(first.settings));
    RZ_REQUIRE(Same(first.settings, again.settings));
    // The written file gives every value; only a time-out the user set to 0 stays defaulted.
    RZ_REQUIRE((again.defaulted & ~first.defaulted).none());
    return 0;
}
