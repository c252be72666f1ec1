#pragma once
// The parameter codes printed beside the fields (the label array lblAddText, 0 to 29).
// They read the same in both languages; a field's accessible name ends with its code.

#include <string>
#include <string_view>

namespace rz {

inline constexpr int Parameter_code_count = 30;

// "(CAPAC)" for 0 ... "(OFFSET)" for 29.
std::string_view Parameter_code(int index);
// "lblAddText_0" ...
std::string Parameter_code_label_name(int index);

} // namespace rz
