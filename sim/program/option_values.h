#pragma once
// The small value grammars of the simulator's command line: numbers, address lists
// ("1,5", "1-32", "1-4,9"), per-address settings ("1=1234,5=-20") and per-address blocks
// ("1=1100,5=0800:2").

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::sim {

// Whole text as a decimal integer (optional sign); "0x"/"0X" reads hexadecimal.
std::optional<long long> Parse_integer(std::string_view text);

// Whole text as a decimal number.
std::optional<double> Parse_number(std::string_view text);

// Addresses 1 to 247 as a list of single addresses and ranges, in ascending order without
// repeats. Empty result on any error, with the reason in error.
std::vector<int> Parse_addresses(std::string_view text, std::string& error);

// "A=N[,A=N]": address to integer within [low, high]. Empty result on any error.
std::map<int, long long> Parse_address_values(std::string_view text, long long low, long long high,
                                              std::string& error);

// Writes to the instrument at address whose start register (or coil) is start: the first
// times of them, or every one when times is 0.
struct Block_fault {
    int address = 0;
    std::uint16_t start = 0;
    int times = 0;
};

// "A=BLOCK[:N][,A=BLOCK[:N]]", BLOCK one to four hex digits, N from 1 to 65535. Empty result
// on any error.
std::vector<Block_fault> Parse_block_faults(std::string_view text, std::string& error);

} // namespace rz::sim
