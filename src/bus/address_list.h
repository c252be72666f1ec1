#pragma once
// A list of bus addresses as a user writes it: "1-4,7". Each address 1 to 32; a range runs
// upwards. The addresses come back in order, each once.

#include <string>
#include <string_view>
#include <vector>

namespace rz {

struct Address_list {
    std::vector<int> addresses;
    std::string error; // why the text is refused; empty when it is not
};

Address_list Parse_address_list(std::string_view text);

// The setup file of an address in a backup folder: "addr05.stp".
std::string Backup_file_name(int address);
// The address a backup file's name gives ("addr05.stp" is 5); 0 for any other name.
int Address_of_backup_file(std::string_view name);

} // namespace rz
