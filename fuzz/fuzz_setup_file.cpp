// A setup file is whatever the user picks in the open dialog: any bytes must load without
// harm, leave every list within its entries, and the loaded set must save and load again
// to the same values.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/selection_lists.h"
#include "files/setup_file.h"
#include "require.h"

using namespace rz;

namespace {

Param_set Loaded(const Setup_file_contents& contents) {
    Param_set set = Initial_param_set(1);
    for (std::size_t i = 0; i < contents.values.size(); ++i)
        Put_file_value(set, static_cast<int>(i) + 1, contents.values[i]);
    return set;
}

void Check_lists(const Param_set& set) {
    for (const Setup_file_line& line : Setup_file_lines()) {
        if (!line.list) continue;
        const int index = *List_member(set, line.field);
        RZ_REQUIRE(index >= -1 && index < List_size(*List_of_field(line.field)));
    }
}

void Check_values(const Setup_file_contents& contents) {
    RZ_REQUIRE(contents.values.size() <= static_cast<std::size_t>(Setup_file_line_count));
    RZ_REQUIRE(contents.not_text_line >= 0 && contents.not_text_line <= Setup_file_line_count);
    RZ_REQUIRE(contents.not_text_line == 0 || contents.values.empty());
    for (const std::string& value : contents.values) {
        // A line end or a comma ends the value; the last TAB starts it; a line holding another
        // control character is refused.
        RZ_REQUIRE(value.find_first_of("\r\n\t,") == std::string::npos);
        for (const char c : value)
            RZ_REQUIRE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        const int index = List_index_of(value);
        RZ_REQUIRE(List_index_of(std::to_string(index)) == index);
    }
}

// Every value read holds no line end, TAB or comma, so each one saved comes back whole.
void Check_saved_again(const Param_set& set, Language language) {
    const Setup_file_contents again = Read_setup_file(Compose_setup_file(set, language));
    RZ_REQUIRE(again.not_text_line == 0);
    RZ_REQUIRE(again.values.size() == static_cast<std::size_t>(Setup_file_line_count));
    const auto lines = Setup_file_lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& value = again.values[i];
        if (lines[i].list)
            RZ_REQUIRE(value == std::to_string(*List_member(set, lines[i].field)));
        else
            RZ_REQUIRE(value == *Text_member(set, lines[i].field));
    }
    RZ_REQUIRE(Loaded(again) == set);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RZ_REQUIRE(To_windows_1252(From_windows_1252(bytes)) == bytes);

    const Setup_file_contents contents = Read_setup_file(bytes);
    Check_values(contents);
    // Nothing but a DOS end-of-file mark is an empty file.
    const bool no_lines = bytes.find_first_not_of('\x1A') == std::string_view::npos;
    RZ_REQUIRE(contents.not_text_line != 0 || no_lines == contents.values.empty());

    const Param_set set = Loaded(contents);
    Check_lists(set);
    Check_saved_again(set, Language::Italian);
    Check_saved_again(set, Language::English);
    return 0;
}
