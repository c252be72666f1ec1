#pragma once
// What each entry field of the setup window lets the user type, when it lets the user leave,
// and which group an edit marks as changed: one row per field, read by one set of handlers.
// Nothing here knows about widgets; the window feeds it characters and texts.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/register_map.h"

namespace rz {

// Characters a field takes from the keyboard, as codes: 8 is backspace, 32 space.
enum class Key_class {
    Integer, // digits, backspace, space
    Decimal, // digits, ".", backspace, space
    Digits,  // digits only
};

// How the value is read when the field is left.
enum class Reading {
    None,    // no check on leaving
    Lenient, // the leading number of the text; anything else reads as 0
    Strict,  // the whole text must be a number
};

// What the value read on leaving must stay within.
enum class Limit {
    None,
    Range,        // low <= value <= high
    Capacity,     // value <= Capac, while Capac > 0
    Capacity_sum, // Teonet + Teotara <= Capac, while Capac > 0
};

struct Entry_rule {
    std::string_view field;
    Key_class keys;
    Reading reading;
    Limit limit;
    double low;                 // Range only
    double high;                // Range only
    bool select_all;            // the whole text is selected when the field gains the focus
    std::optional<Group> marks; // group an edit marks as changed; none for non-parameters
};

// A selection list whose click marks its group.
struct List_rule {
    std::string_view list;
    Group marks;
};

std::span<const Entry_rule> All_entry_rules();
const Entry_rule* Entry_rule_of(std::string_view field);
std::span<const List_rule> All_list_rules();

bool Key_accepted(Key_class keys, char32_t code);

// Leading spaces skipped, an optional sign, digits with at most one ".", up to the first
// other character; 0 when there is no number.
double Lenient_value(std::string_view text);
// The whole text, spaces around it allowed, as a number; nothing when it is not one,
// blank text included.
std::optional<double> Strict_value(std::string_view text);

// The text of any field of the window by name, for the rules that read other fields.
using Field_text = std::function<std::string(std::string_view field)>;

// Whether leaving the field with its text now must send the focus back to it. A strict
// field that does not hold a number keeps the focus too: it has no value to leave with.
// A weight field also keeps it while its fraction is one the instrument cannot hold, judged
// by the instrument's decimals when they are known.
bool Keeps_focus(const Entry_rule& rule, const Field_text& text_of,
                 std::optional<int> weight_decimals = std::nullopt);

// Text pasted or dropped into a field of this class: its line ends trimmed (a copied
// spreadsheet cell brings one), then accepted whole or not at all. Dropping the characters
// the keys would refuse could turn "1,5" into 15 or "-20" into 20 without a sign of it.
std::optional<std::string> Pasted_text(Key_class keys, std::string_view text);

} // namespace rz
