/*
 * Walks the bus addresses from 1 to Bus_size, one per step, then takes the missed ones again from
 * the front of missed_, each once. look_at asks the status, retries the version, and files what it
 * finds in address order. ask counts each reply and marks the line failed when Exchange gives
 * none, which makes finished true.
 */
#include "bus/bus_scan.h"

#include <algorithm>

#include "bus/retries.h"
#include "core/live_texts.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "protocol/reply_judgement.h"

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
    // next_ runs up to Bus_size inclusive. After that, each step retries one missed address, and a
    // miss in this second round is not queued again.
    if (next_ <= Bus_size) {
        in_hand_ = next_++;
        if (!look_at(in_hand_)) missed_.push_back(in_hand_);
    } else {
        in_hand_ = missed_.front();
        missed_.erase(missed_.begin());
        look_at(in_hand_);
    }
    return true;
}

bool Bus_scan::look_at(int address) {
    const auto status = ask(address, Read_status.function, "");
    if (!status || !Reply_ok(*status, Read_status.reply_prefix)) return false;
    Found_instrument found{address, {}};
    const std::string request =
        Build_request(address, Read_version.function, Read_data(Read_version));
    // Tries stop at a version, a lost line, or an exception reply, which a retry would not change;
    // otherwise there are at most Read_tries of them.
    for (int attempt = 0; attempt < Read_tries && found.version.empty() && !line_failed_;
         ++attempt) {
        const auto version = ask(address, Read_version.function, Read_data(Read_version));
        if (version && Reply_ok(*version, Read_version.reply_prefix))
            found.version = Version_text(Reply_register(*version, 0));
        else if (version && Judge_reply(request, *version) == Reply_failure::Exception)
            break;
    }
    // Inserting before the first larger address keeps found_ sorted, even for second-round finds
    // that come in late.
    const auto after = std::find_if(found_.begin(), found_.end(), [address](const auto& other) {
        return other.address > address;
    });
    found_.insert(after, std::move(found));
    return true;
}

} // namespace rz
