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
#include "protocol/conversions.h"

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
    bool weight = false;        // a weight, which travels in the instrument's divisions
    // Figures after the point of a field the instrument reads without its point (the
    // sensitivity's 2.0000 goes as 20000): fewer are padded when the field is left, more are
    // refused. 0 for the others.
    int decimals = 0;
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
// The character a key puts into a field of the class: the key's own, or the decimal point
// for a comma in a decimal field, whatever the window's language (the user's hand types
// what the keyboard's layout says); none when the field refuses the key.
std::optional<char32_t> Key_entered(Key_class keys, char32_t code);
// A decimal separator, point or comma: a field that takes whole numbers refuses it with a
// word, since "1,5" would otherwise become 15 without a sign of it.
bool Is_separator(char32_t code);

// Leading spaces skipped, an optional sign, digits with at most one ".", up to the first
// other character; 0 when there is no number.
double Lenient_value(std::string_view text);
// The whole text, spaces around it allowed, as a number; nothing when it is not one,
// blank text included.
std::optional<double> Strict_value(std::string_view text);

// The text of any field of the window by name, for the rules that read other fields.
using Field_text = std::function<std::string(std::string_view field)>;

// Why a field cannot be left with its text now; None when it can.
enum class Entry_fault {
    None,
    Not_a_number,        // a strict field: no value to leave with
    Out_of_range,        // low to high
    Above_capacity,      // a weight above Capac
    Load_above_capacity, // Teonet + Teotara above Capac
    Fraction_not_held,   // a weight with a fraction the instrument cannot hold
    Beyond_register,     // a weight of more divisions than a register holds (65535)
    Whole_numbers_only,  // a separator typed or pasted into a field of whole numbers
    Too_many_decimals,   // more figures after the point than a field of fixed decimals has
};

// The leave check of a field. The weights are also judged by the instrument's division once
// it is known: their fraction against its decimals, their divisions against the register.
Entry_fault Leave_fault(const Entry_rule& rule, const Field_text& text_of,
                        std::optional<Scaling> weight_scaling = std::nullopt);
// The text a field is left with once its check passed: a field of fixed decimals padded to
// them ("1.5" is 1.5000, "2" is 2.0000), as the user means it and the instrument reads it;
// any other text as it stands.
std::string Text_on_leaving(const Entry_rule& rule, std::string_view text);
// Whether leaving the field with its text now must send the focus back to it.
bool Keeps_focus(const Entry_rule& rule, const Field_text& text_of,
                 std::optional<Scaling> weight_scaling = std::nullopt);

// Text pasted or dropped into a field of this class: its line ends trimmed (a copied
// spreadsheet cell brings one), each character read as its key would be ("1,5" is 1.5 in a
// decimal field), then accepted whole or not at all. Dropping the characters the keys would
// refuse could turn "1,5" into 15 or "-20" into 20 without a sign of it; a second separator
// ("1.234,5") would cut the number short where it is read.
std::optional<std::string> Pasted_text(Key_class keys, std::string_view text);

} // namespace rz
