/*
 * Turns texts such as "1-4,7" into sorted addresses, each listed once, and stops at the first bad
 * item with a quoted reason. Maps addresses to and from the backup file names addrNN.stp.
 */
#include "bus/address_list.h"

#include <algorithm>
#include <charconv>

#include "core/shared_state.h"

namespace rz {

namespace {

// A whole number 1 to 32, nothing around it but blanks.
int Address_of(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the text's end, so "3a" gives 0. Zero stands for "not an
    // address", since valid ones start at 1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    return value >= 1 && value <= Bus_size ? value : 0;
}

std::string Refused(std::string_view item, std::string_view why) {
    return "\"" + std::string(item) + "\" " + std::string(why);
}

} // namespace

Address_list Parse_address_list(std::string_view text) {
    Address_list list;
    if (text.empty()) return {{}, "no address given"};
    std::size_t start = 0;
    // The `<=` lets a trailing comma yield one last empty item, which is refused: "1," fails on
    // "".
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        // "2-5" gives 2 to 5. "3-" and "-3" leave one side empty, and "1-2-3" leaves "2-3" after
        // the dash; each of these is refused.
        const std::size_t dash = item.find('-');
        const int first = Address_of(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : Address_of(item.substr(dash + 1));
        if (first == 0 || last == 0) return {{}, Refused(item, "is not an address from 1 to 32")};
        if (last < first) return {{}, Refused(item, "runs downwards")};
        for (int address = first; address <= last; ++address)
            list.addresses.push_back(address);
        start = comma + 1;
    }
    // "5,1-3,2" collects 5,1,2,3,2, sorts to 1,2,2,3,5, and keeps 1,2,3,5.
    std::sort(list.addresses.begin(), list.addresses.end());
    list.addresses.erase(std::unique(list.addresses.begin(), list.addresses.end()),
                         list.addresses.end());
    return list;
}

std::string Backup_file_name(int address) {
    // Addresses below 10 get a leading zero: 5 gives "addr05.stp".
    return "addr" + std::string(address < 10 ? "0" : "") + std::to_string(address) + ".stp";
}

int Address_of_backup_file(std::string_view name) {
    if (name.size() != 10 || !name.starts_with("addr") || !name.ends_with(".stp")) return 0;
    const int address = Address_of(name.substr(4, 2));
    // The round trip refuses names whose digits parse but are written otherwise. For "addr 5.stp",
    // the blank is trimmed, giving 5, but "addr05.stp" differs from the name.
    return Backup_file_name(address) == name ? address : 0;
}

} // namespace rz
