#include "bus/bus_scan.h"

#include "core/live_texts.h"
#include "core/register_map.h"
#include "protocol/codec.h"

namespace rz {

std::optional<std::string> Bus_scan::ask(int address, std::string_view function,
                                         std::string_view data) {
    auto reply = Exchange(link_, Build_request(address, function, data), timeout_ms_);
    if (reply)
        ++exchanges_;
    else
        line_failed_ = true;
    return reply;
}

bool Bus_scan::step() {
    if (finished()) return false;
    const int address = next_++;
    const auto status = ask(address, Read_status.function, "");
    if (!status || !Reply_ok(*status, Read_status.reply_prefix)) return true;
    Found_instrument found{address, {}};
    const auto version = ask(address, Read_version.function, Read_data(Read_version));
    if (version && Reply_ok(*version, Read_version.reply_prefix))
        found.version = Version_text(Reply_register(*version, 0));
    found_.push_back(std::move(found));
    return true;
}

} // namespace rz
