// Strum.ini: any bytes give 32 yes-or-no answers, and what we write reads back the same.
#include <cstdint>
#include <string_view>

#include "settings/settings_format.h"
#include "require.h"

using namespace rz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Enabled_addresses enabled = Parse_strum_ini(text);
    const std::string written = Format_strum_ini(enabled);
    RZ_REQUIRE(written.size() == 4 * Bus_size);
    RZ_REQUIRE(Parse_strum_ini(written) == enabled);
    return 0;
}
