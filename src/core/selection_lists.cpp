/*
 * Maps each setup-window selection list to its entry texts in English and Italian, and each
 * parameter field's name to its list. Texts_of is the one switch that every public function goes
 * through. List_texts picks one language from the pair. List_size and In_list measure the English
 * side, List_text checks the index before reading it, and Language_dependent compares the pair's
 * two spans.
 */
#include "selection_lists.h"

#include <array>

#include "division.h"

namespace rz {

namespace {

using Texts = std::span<const std::string_view>;

// Each array's order is the instrument's index order, and the English and Italian arrays of a list
// must be the same length, because List_size measures only the English one while List_text reads
// from either.
constexpr std::string_view Opmode_en[] = {"Net", "Gross", "Peak"};
constexpr std::string_view Opmode_it[] = {"Netto", "Lordo", "Picco"};
constexpr std::string_view Source_en[] = {"Net", "Gross", "Peak H"};
constexpr std::string_view Source_it[] = {"Netto", "Lordo", "Picco"};
constexpr std::string_view Contact_en[] = {"N.Open", "N.Closed"};
constexpr std::string_view Contact_it[] = {"N.Aperta", "N.Chiusa"};
constexpr std::string_view Comparison_en[] = {"Positive", "Negative"};
constexpr std::string_view Comparison_it[] = {"Positivo", "Negativo"};
constexpr std::string_view Activation_en[] = {"Immediate", "After stab."};
constexpr std::string_view Activation_it[] = {"Normale", "Stabile"};
constexpr std::string_view Modser_en[] = {"None",  "Continuous", "Demand", "Automatic",
                                          "Slave", "Modbus",     "BCD"};
constexpr std::string_view Modser_it[] = {"Nessuno", "Continua", "Manuale", "Automatica",
                                          "Slave",   "Modbus",   "BCD"};
constexpr std::string_view Proto_en[] = {"None", "Profibus", "DeviceNet"};
constexpr std::string_view Proto_it[] = {"Nessuno", "Profibus", "DeviceNet"};
// Lists that read the same in both languages have one array, which is given as both halves of
// their pair.
constexpr std::string_view Baud_texts[] = {"2400", "9600", "19200", "38400", "115200"};
constexpr std::string_view Data_texts[] = {"N-7-2", "E-7-1", "E-7-2", "O-7-1", "O-7-2",
                                           "N-8-1", "N-8-2", "E-8-1", "O-8-1"};
constexpr std::string_view Brcom2_texts[] = {"125", "250", "500"};
constexpr std::string_view Range_texts[] = {"0-20mA", "4-20mA", "0-10V", "0-5V"};

struct List_texts_pair {
    Texts english;
    Texts italian;
};

List_texts_pair Texts_of(List_id list) {
    switch (list) {
    case List_id::OpMode:
        return {Opmode_en, Opmode_it};
    case List_id::Source:
        return {Source_en, Source_it};
    case List_id::Contact:
        return {Contact_en, Contact_it};
    case List_id::Comparison:
        return {Comparison_en, Comparison_it};
    case List_id::Activation:
        return {Activation_en, Activation_it};
    case List_id::ModSer:
        return {Modser_en, Modser_it};
    case List_id::ProtoCom2:
        return {Proto_en, Proto_it};
    case List_id::Baud:
        return {Baud_texts, Baud_texts};
    case List_id::DatiCom1:
        return {Data_texts, Data_texts};
    case List_id::BRCom2:
        return {Brcom2_texts, Brcom2_texts};
    case List_id::CampoAna:
        return {Range_texts, Range_texts};
    case List_id::ValDiv:
        return {Division_texts, Division_texts};
    }
    // Reached only for a value that is no enumerator; the empty pair has size 0, so In_list
    // rejects every index and List_text returns empty text.
    return {};
}

struct Field_list {
    std::string_view field;
    List_id list;
};

// Several fields share one list, for example NeLor1, NeLor2 and TipoAna all map to Source; a name
// is matched exactly, and one missing here gives no list.
constexpr Field_list Field_lists[] = {
    {"OpMode", List_id::OpMode},       {"ValDiv", List_id::ValDiv},
    {"NeLor1", List_id::Source},       {"NeLor2", List_id::Source},
    {"TipoAna", List_id::Source},      {"ApCh1", List_id::Contact},
    {"ApCh2", List_id::Contact},       {"PoNe1", List_id::Comparison},
    {"PoNe2", List_id::Comparison},    {"NoSta1", List_id::Activation},
    {"NoSta2", List_id::Activation},   {"ModSer", List_id::ModSer},
    {"ProtoCom2", List_id::ProtoCom2}, {"Baud", List_id::Baud},
    {"DatiCom1", List_id::DatiCom1},   {"BRCom2", List_id::BRCom2},
    {"CampoAna", List_id::CampoAna},
};

} // namespace

std::span<const std::string_view> List_texts(List_id list, int language_flag) {
    const List_texts_pair texts = Texts_of(list);
    // Any flag other than 1, such as 0 or 2, gives Italian.
    return language_flag == 1 ? texts.english : texts.italian;
}

int List_size(List_id list) {
    return static_cast<int>(Texts_of(list).english.size());
}

bool In_list(List_id list, int index) {
    return index >= 0 && index < List_size(list);
}

std::string_view List_text(List_id list, int index, int language_flag) {
    // OpMode has 3 entries, so index 3, or -1 for nothing selected, gives empty text instead of
    // reading past the array.
    if (!In_list(list, index)) return {};
    return List_texts(list, language_flag)[static_cast<std::size_t>(index)];
}

bool Language_dependent(List_id list) {
    const List_texts_pair texts = Texts_of(list);
    // Compares where the two spans point, not their words, so it is false exactly for the lists
    // built from one shared array.
    return texts.english.data() != texts.italian.data();
}

std::optional<List_id> List_of_field(std::string_view field) {
    for (const Field_list& entry : Field_lists)
        if (entry.field == field) return entry.list;
    return std::nullopt;
}

} // namespace rz
