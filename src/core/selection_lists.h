#pragma once
// The entries of every selection list of the setup window. The register holds the
// zero-based index of the entry, so the order here is the instrument's order.

#include <optional>
#include <span>
#include <string_view>

namespace rz {

enum class List_id {
    OpMode,     // operating mode
    Source,     // NeLor1, NeLor2 (bits 0-1 of the output word) and TipoAna
    Contact,    // ApCh1, ApCh2
    Comparison, // PoNe1, PoNe2
    Activation, // NoSta1, NoSta2
    ModSer,
    ProtoCom2,
    Baud,
    DatiCom1,
    BRCom2,
    CampoAna,
    ValDiv,
};

// Entries in the language of Language_flag: 1 English, any other value Italian.
std::span<const std::string_view> List_texts(List_id list, int language_flag);
int List_size(List_id list);
bool In_list(List_id list, int index);
// The entry at index, or empty text when no entry is there (nothing selected is -1).
std::string_view List_text(List_id list, int index, int language_flag);
// Baud, DatiCom1, BRCom2, CampoAna and ValDiv read the same in both languages.
bool Language_dependent(List_id list);

// The list behind a field of the parameter set ("NeLor2", "Baud"); none for text fields.
std::optional<List_id> List_of_field(std::string_view field);

} // namespace rz
