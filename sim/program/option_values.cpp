/*
 * Parses the command line's numbers, address lists, ADDRESS=VALUE settings and ADDRESS=BLOCK write
 * faults. Each list parser splits on commas and stops at the first bad part, setting error and
 * returning an empty result. Addresses in every grammar go through one check against 1 to 247, and
 * integers go through Parse_integer, so they may be written in hexadecimal.
 */
#include "option_values.h"

#include <charconv>
#include <set>

namespace rz::sim {

namespace {

constexpr int Lowest_address = 1;
constexpr int Highest_address = 247; // the last slave address MODBUS allows

// Empty parts are kept: "1,,2" gives "1", "", "2", and empty text gives one empty part. Such a
// part then fails as an address.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<int> Parse_address(std::string_view text, std::string& error) {
    const auto value = Parse_integer(text);
    // "0x10" reads as address 16. Zero and negative values get the range message.
    if (!value || *value < Lowest_address || *value > Highest_address) {
        error = "\"" + std::string(text) + "\" is not an address from 1 to 247";
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

} // namespace

std::optional<long long> Parse_integer(std::string_view text) {
    bool negative = false;
    // The sign is taken before the base, so "-0x10" reads as -16.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // "0x" alone stays base 10: from_chars stops at 'x' and the text is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars would take a second sign; the one sign was handled above.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    long long value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Overflow (result_out_of_range) and trailing characters both give no value.
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> Parse_number(std::string_view text) {
    double value = 0;
    // from_chars refuses a leading '+' but takes exponents such as "1e3".
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<int> Parse_addresses(std::string_view text, std::string& error) {
    std::set<int> addresses;
    for (std::string_view part : Split(text, ',')) {
        // Without a dash, substr(0, npos) is the whole part. A leading "-" leaves an empty first
        // address, which fails.
        const auto dash = part.find('-');
        const auto first = Parse_address(part.substr(0, dash), error);
        if (!first) return {};
        auto last = first;
        // "3-" gives an empty second address, which is refused.
        if (dash != std::string_view::npos) last = Parse_address(part.substr(dash + 1), error);
        if (!last) return {};
        if (*last < *first) {
            error = "range \"" + std::string(part) + "\" runs backwards";
            return {};
        }
        // The set sorts and drops repeats: "5,1-3,2" gives 1, 2, 3, 5.
        for (int a = *first; a <= *last; ++a)
            addresses.insert(a);
    }
    return {addresses.begin(), addresses.end()};
}

std::map<int, long long> Parse_address_values(std::string_view text, long long low, long long high,
                                              std::string& error) {
    std::map<int, long long> values;
    for (std::string_view part : Split(text, ',')) {
        const auto equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = "\"" + std::string(part) + "\" is not ADDRESS=VALUE";
            return {};
        }
        const auto address = Parse_address(part.substr(0, equals), error);
        if (!address) return {};
        const auto value = Parse_integer(part.substr(equals + 1));
        if (!value || *value < low || *value > high) {
            error = "\"" + std::string(part.substr(equals + 1)) + "\" is not a value from " +
                    std::to_string(low) + " to " + std::to_string(high);
            return {};
        }
        // A repeated address keeps its last value: "1=5,1=7" gives 7.
        values[*address] = *value;
    }
    return values;
}

std::vector<Block_fault> Parse_block_faults(std::string_view text, std::string& error) {
    std::vector<Block_fault> faults;
    for (std::string_view part : Split(text, ',')) {
        const auto equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = "\"" + std::string(part) + "\" is not ADDRESS=BLOCK";
            return {};
        }
        const auto address = Parse_address(part.substr(0, equals), error);
        if (!address) return {};
        std::string_view block = part.substr(equals + 1);
        std::optional<std::string_view> times;
        if (const auto colon = block.find(':'); colon != std::string_view::npos) {
            // "1100:" leaves an empty count, which Parse_integer refuses.
            times = block.substr(colon + 1);
            block = block.substr(0, colon);
        }
        // Written as the frames carry it, "1100" or "0800": hexadecimal without "0x".
        unsigned start = 0;
        const auto [end, status] =
            std::from_chars(block.data(), block.data() + block.size(), start, 16);
        // At most four hex digits keep start within uint16_t, up to FFFF. A sign or "0x" stops
        // from_chars early and is refused.
        if (block.empty() || block.size() > 4 || status != std::errc() ||
            end != block.data() + block.size()) {
            error = "\"" + std::string(block) + "\" is not a start register of 1 to 4 hex digits";
            return {};
        }
        // With no count, times stays 0: every write.
        Block_fault fault{*address, static_cast<std::uint16_t>(start), 0};
        if (times) {
            const auto count = Parse_integer(*times);
            if (!count || *count < 1 || *count > 65535) {
                error = "\"" + std::string(*times) + "\" is not a count from 1 to 65535";
                return {};
            }
            fault.times = static_cast<int>(*count);
        }
        faults.push_back(fault);
    }
    // Faults stay in the given order, and repeats are kept.
    return faults;
}

} // namespace rz::sim
