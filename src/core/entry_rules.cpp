#include "entry_rules.h"

#include <charconv>
#include <limits>

#include "protocol/conversions.h"

namespace rz {

namespace {

using enum Key_class;
using enum Reading;
using G = Group;

constexpr double No_floor = std::numeric_limits<double>::lowest();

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
constexpr Entry_rule Sharing_capacity(std::string_view field) {
    return {field, Integer, Lenient, Limit::Capacity_sum, 0, 0, true, G::Configuration};
}

// The sample weight and the test level are not parameters: they mark nothing. The zero
// reference and the test level keep the cursor where the user puts it.
constexpr Entry_rule Rules[] = {
    Above("Capac", Integer, Strict, 500000, G::Configuration),
    Above("Sensib", Decimal, Lenient, 4, G::Configuration),
    Sharing_capacity("Teonet"),
    Sharing_capacity("Teotara"),
    Up_to_capacity("Campione", Decimal, std::nullopt),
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
    Up_to_capacity("FsAna", Decimal, G::Analog),
    Up_to_capacity("RifZero", Decimal, G::Analog, false),
    Up_to_capacity("Set1", Decimal, G::Setpoints),
    Up_to_capacity("Set2", Decimal, G::Setpoints),
    Above("PercAna", Digits, Strict, 100, std::nullopt, false),
};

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
    return digits ? i : at;
}

// Independent of the C locale, which Qt sets from the user's environment: an Italian
// one would read "2.5" as 2 through strtod.
double Read_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::size_t Skip_spaces(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

std::optional<double> Value_on_leaving(const Entry_rule& rule, const std::string& text) {
    if (rule.reading == Lenient) return Lenient_value(text);
    return Strict_value(text);
}

} // namespace

std::span<const Entry_rule> All_entry_rules() {
    return Rules;
}

const Entry_rule* Entry_rule_of(std::string_view field) {
    for (const Entry_rule& rule : Rules)
        if (rule.field == field) return &rule;
    return nullptr;
}

std::span<const List_rule> All_list_rules() {
    return Lists;
}

bool Key_accepted(Key_class keys, char32_t code) {
    const bool digit = code >= U'0' && code <= U'9';
    const bool edit = code == 8 || code == U' ';
    switch (keys) {
    case Integer:
        return digit || edit;
    case Decimal:
        return digit || edit || code == U'.';
    case Digits:
        return digit;
    }
    return false;
}

double Lenient_value(std::string_view text) {
    const std::size_t start = Skip_spaces(text, 0);
    const std::size_t end = Number_end(text, start);
    return end == start ? 0.0 : Read_number(text.substr(start, end - start));
}

std::optional<double> Strict_value(std::string_view text) {
    const std::size_t start = Skip_spaces(text, 0);
    const std::size_t end = Number_end(text, start);
    if (end == start || Skip_spaces(text, end) != text.size()) return std::nullopt;
    return Read_number(text.substr(start, end - start));
}

bool Keeps_focus(const Entry_rule& rule, const Field_text& text_of,
                 std::optional<int> weight_decimals) {
    if (rule.reading == None || rule.limit == Limit::None) return false;
    const std::optional<double> read = Value_on_leaving(rule, text_of(rule.field));
    if (!read) return true;
    if (rule.limit == Limit::Capacity && weight_decimals &&
        !Fraction_held(text_of(rule.field), *weight_decimals))
        return true;
    const double value = *read;
    // The comparisons with the capacity wait until a capacity has been given.
    const double capacity = Lenient_value(text_of("Capac"));
    switch (rule.limit) {
    case Limit::None:
        return false;
    case Limit::Range:
        return value < rule.low || value > rule.high;
    case Limit::Capacity:
        return capacity > 0 && value > capacity;
    case Limit::Capacity_sum:
        return capacity > 0 &&
               Lenient_value(text_of("Teonet")) + Lenient_value(text_of("Teotara")) > capacity;
    }
    return false;
}

std::optional<std::string> Pasted_text(Key_class keys, std::string_view text) {
    const auto line_end = [](char c) { return c == '\r' || c == '\n' || c == '\t'; };
    while (!text.empty() && line_end(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && line_end(text.back()))
        text.remove_suffix(1);
    for (char c : text)
        if (!Key_accepted(keys, static_cast<unsigned char>(c)) || c == '\b') return std::nullopt;
    return std::string(text);
}

} // namespace rz
