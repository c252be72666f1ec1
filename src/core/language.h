#pragma once
// The language the user reads the program in. prog.ini keeps it as `Language_flag` (1
// English, anything else Italian); everywhere else it travels as this value.

namespace rz {

enum class Language { Italian, English };

constexpr Language Language_of_flag(int language_flag) {
    return language_flag == 1 ? Language::English : Language::Italian;
}

constexpr int Flag_of_language(Language language) {
    return language == Language::English ? 1 : 0;
}

} // namespace rz
