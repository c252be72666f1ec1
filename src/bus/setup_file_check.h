#pragma once
// Whether a setup file may go into an instrument as it stands: whole (its 39 lines, the last
// one ended), text, and every value one its field could hold. A job refuses any other file
// before anything reaches the line: a cut value or a number wrapped to 16 bits would be
// written as if the file held it.

#include <string>

namespace rz {

// Why the bytes are no setup file the job will write into an instrument; empty when they
// are one.
std::string Setup_file_problem(const std::string& bytes);

} // namespace rz
