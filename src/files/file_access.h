#pragma once
// The file system side of the setup files: reading with the size limit, writing so that a
// failure never leaves half a file in place of a good one.

#include <cstdint>
#include <optional>
#include <string>

namespace rz {

struct File_read {
    bool opened = false;
    bool too_long = false; // bytes is empty then
    std::string bytes;
    std::string error; // the system's reason when not opened
};

// The file's bytes, unless it has more than `limit` of them.
File_read Read_file_limited(const std::string& name, std::int64_t limit);

// Replaces the file with the bytes in one step; the system's reason when it could not.
std::optional<std::string> Write_file_whole(const std::string& name, const std::string& bytes);

} // namespace rz
