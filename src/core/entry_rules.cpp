/*
 * Holds the setup window's table of entry fields and the checks built on it: which keys a field
 * takes, how its text is read when the focus leaves, and whether that value passes the field's
 * limit. Small constexpr helpers build one Entry_rule for each kind of field, and Lists pairs each
 * selection list with the group its click marks. Leave_fault runs its checks in a fixed order
 * (number, decimals, fraction against the division, limit, register size) and returns the first
 * fault; Keeps_focus is simply that answer compared with None. Numbers are read by hand and with
 * std::from_chars, so the C locale never changes how a text reads.
 */
#include "entry_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "protocol/conversions.h"

namespace rz {

namespace {

using enum Key_class;
using enum Reading;
using G = Group;

// The lowest double, used as the low bound of Range rules that only cap the value from above, so
// no typed value fails on the low side.
constexpr double No_floor = std::numeric_limits<double>::lowest();

// Reading::None and Limit::None make Leave_fault return None before it even reads the field's
// text.
constexpr Entry_rule Unchecked(std::string_view field, Group marks) {
    return {field, Integer, None, Limit::None, 0, 0, true, marks};
}
constexpr Entry_rule Above(std::string_view field, Key_class keys, Reading reading, double high,
                           std::optional<Group> marks, bool select_all = true) {
    return {field, keys, reading, Limit::Range, No_floor, high, select_all, marks};
}
constexpr Entry_rule Within(std::string_view field, Reading reading, double low, double high,
                            Group marks) {
    return {field, Integer, reading, Limit::Range, low, high, true, marks};
}
constexpr Entry_rule Up_to_capacity(std::string_view field, Key_class keys,
                                    std::optional<Group> marks, bool select_all = true) {
    return {field, keys, Lenient, Limit::Capacity, 0, 0, select_all, marks};
}
// Weights are typed with the instrument's decimals and written in its divisions.
constexpr Entry_rule Weight(std::string_view field, std::optional<Group> marks,
                            bool select_all = true) {
    // Setting weight to true lets Leave_fault also check the fraction and the register fit once
    // the division is known; the limit itself is Capac.
    return {field, Decimal, Lenient, Limit::Capacity, 0, 0, select_all, marks, true};
}
// Typed with a point, written without it: its figures after the point are fixed.
constexpr Entry_rule Fixed_decimals(std::string_view field, double high, int decimals,
                                    Group marks) {
    // A Range with no floor; the decimals count makes Leave_fault refuse extra figures and
    // Text_on_leaving pad missing ones, so for Sensib "2.5" leaves as "2.5000".
    return {field, Decimal, Lenient, Limit::Range, No_floor, high, true, marks, false, decimals};
}
constexpr Entry_rule Sharing_capacity(std::string_view field) {
    // Teonet and Teotara share a single check of their sum against Capac.
    return {field, Integer, Lenient, Limit::Capacity_sum, 0, 0, true, G::Configuration};
}

// The sample weight and the test level are not parameters: they mark nothing. The zero
// reference and the test level keep the cursor where the user puts it.
constexpr Entry_rule Rules[] = {
    Above("Capac", Integer, Strict, 500000, G::Configuration),
    Fixed_decimals("Sensib", 4, 4, G::Configuration),
    Sharing_capacity("Teonet"),
    Sharing_capacity("Teotara"),
    Weight("Campione", std::nullopt),
    Unchecked("Filtro", G::Parameters),
    Above("Stabilità", Integer, Lenient, 4, G::Parameters),
    Above("Autozero", Decimal, Lenient, 10, G::Parameters),
    Above("Inseguimento", Integer, Lenient, 4, G::Parameters),
    Within("ZeroBand", Lenient, 0, 200, G::Parameters),
    Up_to_capacity("Iste1", Integer, G::Outputs),
    Up_to_capacity("Iste2", Integer, G::Outputs),
    Unchecked("Disab1", G::Outputs),
    Unchecked("Disab2", G::Outputs),
    Unchecked("RiEcc1", G::Outputs),
    Unchecked("RiEcc2", G::Outputs),
    // 0 is the only value below 1 that digits and spaces can spell.
    Within("Indir", Strict, 1, 32, G::Serial),
    Above("RiRis", Integer, Strict, 100, G::Serial),
    Within("AddrCom2", Strict, 1, 126, G::Serial),
    Weight("FsAna", G::Analog),
    Weight("RifZero", G::Analog, false),
    Weight("Set1", G::Setpoints),
    Weight("Set2", G::Setpoints),
    Above("PercAna", Digits, Strict, 100, std::nullopt, false),
};

// Each selection list paired with the group its click marks; ValDiv and OpMode each have a group
// of their own.
constexpr List_rule Lists[] = {
    {"ValDiv", G::Division}, {"OpMode", G::OpMode},    {"NeLor1", G::Outputs},
    {"NeLor2", G::Outputs},  {"ApCh1", G::Outputs},    {"ApCh2", G::Outputs},
    {"PoNe1", G::Outputs},   {"PoNe2", G::Outputs},    {"NoSta1", G::Outputs},
    {"NoSta2", G::Outputs},  {"Baud", G::Serial},      {"ModSer", G::Serial},
    {"DatiCom1", G::Serial}, {"ProtoCom2", G::Serial}, {"BRCom2", G::Serial},
    {"TipoAna", G::Analog},  {"CampoAna", G::Analog},
};

bool Is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits and at most one point from `at`; where the number ends, or `at` itself
// when no digit was read.
std::size_t Number_end(std::string_view text, std::size_t at) {
    std::size_t i = at;
    // At most one leading sign is taken before the digits.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (Is_digit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    // A sign or point with no digit reads as no number: "-" and "." both return at.
    return digits ? i : at;
}

// Independent of the C locale, which Qt sets from the user's environment: an Italian
// one would read "2.5" as 2 through strtod.
double Read_number(std::string_view text) {
    // from_chars does not take a leading '+', so it is dropped here; a '-' is read by from_chars
    // itself.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    // If from_chars fails, value keeps its 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::size_t Skip_spaces(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

// Figures after the point of a number's text; none without a point.
std::size_t Decimals_of(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    std::size_t count = 0;
    // Counts only the digits straight after the point, so "1.50kg" has 2.
    for (std::size_t i = point + 1; i < text.size() && Is_digit(text[i]); ++i)
        ++count;
    return count;
}

std::optional<double> Value_on_leaving(const Entry_rule& rule, const std::string& text) {
    // Lenient reading always yields a value (0 when there is no number), so only Strict fields can
    // end in Not_a_number.
    if (rule.reading == Lenient) return Lenient_value(text);
    return Strict_value(text);
}

// The weight as it would be written with the instrument's division.
bool Fits_register(const std::string& text, Scaling scaling) {
    // The rounded division count must fit an unsigned 16-bit register, 0 to 65535; a negative
    // weight fails as well.
    const double divisions = std::nearbyint(Weight_divisions(text, scaling));
    return divisions >= 0 && divisions <= 65535;
}

Entry_fault Limit_fault(const Entry_rule& rule, const Field_text& text_of, double value) {
    // The comparisons with the capacity wait until a capacity has been given.
    const double capacity = Lenient_value(text_of("Capac"));
    switch (rule.limit) {
    case Limit::None:
        return Entry_fault::None;
    case Limit::Range:
        return value < rule.low || value > rule.high ? Entry_fault::Out_of_range
                                                     : Entry_fault::None;
    case Limit::Capacity:
        return capacity > 0 && value > capacity ? Entry_fault::Above_capacity : Entry_fault::None;
    case Limit::Capacity_sum:
        // The value passed in is not used here: both fields are read afresh, so editing either one
        // checks the pair. With Capac 500, Teonet 300 plus Teotara 250 gives Load_above_capacity.
        return capacity > 0 &&
                       Lenient_value(text_of("Teonet")) + Lenient_value(text_of("Teotara")) >
                           capacity
                   ? Entry_fault::Load_above_capacity
                   : Entry_fault::None;
    }
    return Entry_fault::None;
}

} // namespace

std::span<const Entry_rule> All_entry_rules() {
    return Rules;
}

const Entry_rule* Entry_rule_of(std::string_view field) {
    // Linear search by exact name; nullptr for a field that has no rule.
    for (const Entry_rule& rule : Rules)
        if (rule.field == field) return &rule;
    return nullptr;
}

std::span<const List_rule> All_list_rules() {
    return Lists;
}

bool Key_accepted(Key_class keys, char32_t code) {
    return Key_entered(keys, code).has_value();
}

std::optional<char32_t> Key_entered(Key_class keys, char32_t code) {
    const bool digit = code >= U'0' && code <= U'9';
    // 8 is backspace and 32 is space; Digits fields refuse both.
    const bool edit = code == 8 || code == U' ';
    bool taken = false;
    switch (keys) {
    case Integer:
        taken = digit || edit;
        break;
    case Decimal:
        // A point and a comma both become '.', so a decimal field's text holds only the point.
        if (Is_separator(code)) return U'.';
        taken = digit || edit;
        break;
    case Digits:
        taken = digit;
        break;
    }
    if (!taken) return std::nullopt;
    return code;
}

bool Is_separator(char32_t code) {
    return code == U'.' || code == U',';
}

double Lenient_value(std::string_view text) {
    const std::size_t start = Skip_spaces(text, 0);
    const std::size_t end = Number_end(text, start);
    // No number reads as 0 instead of failing, and text after the number is ignored: "12kg" reads
    // 12.
    return end == start ? 0.0 : Read_number(text.substr(start, end - start));
}

std::optional<double> Strict_value(std::string_view text) {
    const std::size_t start = Skip_spaces(text, 0);
    const std::size_t end = Number_end(text, start);
    // Only spaces may follow the number, so "12kg" and blank text both give nothing.
    if (end == start || Skip_spaces(text, end) != text.size()) return std::nullopt;
    return Read_number(text.substr(start, end - start));
}

Entry_fault Leave_fault(const Entry_rule& rule, const Field_text& text_of,
                        std::optional<Scaling> weight_scaling) {
    // Fields with no reading or no limit are never held, whatever their text.
    if (rule.reading == None || rule.limit == Limit::None) return Entry_fault::None;
    const std::string text = text_of(rule.field);
    const std::optional<double> read = Value_on_leaving(rule, text);
    if (!read) return Entry_fault::Not_a_number;
    // Checked on the raw text, before any padding: Sensib takes "2.0000" but refuses "2.00001".
    if (rule.decimals > 0 && Decimals_of(text) > static_cast<std::size_t>(rule.decimals))
        return Entry_fault::Too_many_decimals;
    // The division checks apply only to weight rules, and only once a non-zero step is known; with
    // step 0 a weight is judged by its limit alone.
    const bool division_known = rule.weight && weight_scaling && weight_scaling->div != 0;
    if (division_known && !Fraction_held(text, weight_scaling->dec))
        return Entry_fault::Fraction_not_held;
    // The limit comes before the register check, so a weight above capacity reports Above_capacity
    // even if it also overflows the register.
    if (const Entry_fault fault = Limit_fault(rule, text_of, *read); fault != Entry_fault::None)
        return fault;
    // Never wrapped to the register's 16 bits: 9999.99 on a step of 0.05 is no 169.60.
    if (division_known && !Fits_register(text, *weight_scaling))
        return Entry_fault::Beyond_register;
    return Entry_fault::None;
}

std::string Text_on_leaving(const Entry_rule& rule, std::string_view text) {
    // Fields without fixed decimals, and texts that are not a whole number on their own, come back
    // unchanged.
    if (rule.decimals <= 0 || !Strict_value(text)) return std::string(text);
    const std::size_t start = Skip_spaces(text, 0);
    // Only the number itself is kept, so any spaces around it are dropped from the padded text.
    std::string number(text.substr(start, Number_end(text, start) - start));
    const std::size_t held = Decimals_of(number);
    // A text that already has enough decimals is returned exactly as typed, spaces included.
    if (held >= static_cast<std::size_t>(rule.decimals)) return std::string(text);
    if (number.find('.') == std::string::npos) number += '.';
    // A bare ".5" gains a leading 0, so it pads to "0.5000".
    if (number.front() == '.') number.insert(0, 1, '0');
    // For Sensib (4 decimals), "2" becomes "2." and then "2.0000".
    number.append(static_cast<std::size_t>(rule.decimals) - held, '0');
    return number;
}

bool Keeps_focus(const Entry_rule& rule, const Field_text& text_of,
                 std::optional<Scaling> weight_scaling) {
    return Leave_fault(rule, text_of, weight_scaling) != Entry_fault::None;
}

std::optional<std::string> Pasted_text(Key_class keys, std::string_view text) {
    // Tabs are trimmed along with carriage returns and newlines.
    const auto line_end = [](char c) { return c == '\r' || c == '\n' || c == '\t'; };
    while (!text.empty() && line_end(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && line_end(text.back()))
        text.remove_suffix(1);
    std::string entered;
    for (char c : text) {
        const std::optional<char32_t> key = Key_entered(keys, static_cast<unsigned char>(c));
        // A single refused character rejects the whole paste. A backspace is refused too, even
        // though Key_entered passes it for Integer and Decimal fields.
        if (!key || c == '\b') return std::nullopt;
        entered += static_cast<char>(*key);
    }
    // Commas have already become points, so "1.234,5" is caught here as two points.
    if (std::count(entered.begin(), entered.end(), '.') > 1) return std::nullopt;
    return entered;
}

} // namespace rz
