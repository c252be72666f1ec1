/*
 * Holds the two constant tables that Apply_control_names walks: one row for each field to name,
 * and one for each button whose caption says little on its own. Entries are object names and
 * catalogue keys without the "Form1." prefix. The caller skips a name that is not in the window.
 * Both arrays have static storage, so the spans handed out stay valid for the whole run.
 */
#include "control_names.h"

namespace rz {

namespace {

// Rows that share a caption are told apart by heading: the relay rows take Label29 or Label30, so
// NeLor1 and NeLor2 differ although both carry Label25. Several rows share one code; both offset
// rows use 29, the same code the analog tab shows once for its two adjustment rows.
constexpr Field_name Fields[] = {
    // Status area (Peso is named after Label1, which changes with the weight shown).
    {"IndStr", "Label4", "", -1},
    {"Set1", "Label5", "", -1},
    {"Set2", "Label6", "", -1},
    {"Ingresso1", "Label24", "", -1},
    {"Ingresso2", "Label54", "", -1},
    {"Versione", "Label55", "", -1},
    // "Configuration"
    {"Capac", "Label3", "", 0},
    {"Sensib", "Label11", "", 1},
    {"Teonet", "Label12", "", 2},
    {"Teotara", "Label13", "", 3},
    {"ValDiv", "Label14", "", 4},
    {"MilliV", "Label15", "", 5},
    {"Punti", "Label44", "", 6},
    {"OpMode", "Label56", "", 7},
    // "Calibration"
    {"Campione", "Label18", "", -1},
    // "Parameters"
    {"Filtro", "Label20", "", 8},
    {"Stabilità", "Label21", "", 9},
    {"Autozero", "Label22", "", 10},
    {"Inseguimento", "Label23", "", 11},
    {"ZeroBand", "Label66", "", 12},
    // "Relay Outputs"
    {"NeLor1", "Label25", "Label29", 13},
    {"NeLor2", "Label25", "Label30", 13},
    {"ApCh1", "Label31", "Label29", 13},
    {"ApCh2", "Label31", "Label30", 13},
    {"PoNe1", "Label43", "Label29", 13},
    {"PoNe2", "Label43", "Label30", 13},
    {"NoSta1", "Label32", "Label29", 13},
    {"NoSta2", "Label32", "Label30", 13},
    {"Iste1", "Label26", "Label29", 14},
    {"Iste2", "Label26", "Label30", 14},
    {"Disab1", "Label27", "Label29", 15},
    {"Disab2", "Label27", "Label30", 15},
    {"RiEcc1", "Label28", "Label29", 16},
    {"RiEcc2", "Label28", "Label30", 16},
    // "Serial"
    {"Baud", "Label33", "", 17},
    {"ModSer", "Label34", "", 18},
    {"Indir", "Label35", "", 19},
    {"RiRis", "Label36", "", 20},
    {"DatiCom1", "Label62", "", 21},
    {"ProtoCom2", "Label63", "", 22},
    {"AddrCom2", "Label64", "", 23},
    {"BRCom2", "Label65", "", 24},
    // "Analog"
    {"FsAna", "Label37", "", 25},
    {"TipoAna", "Label38", "", 26},
    {"CampoAna", "Label39", "", 27},
    {"OffZero", "Label40", "", 29},
    {"OffFS", "Label41", "", 29},
    {"RifZero", "Label59", "", 28},
    // "Test"
    {"PercAna", "Label42", "", -1},
};

// Context keys such as "SSTab1.0" are left alone by Apply_captions but read by Form1_text like any
// other key. Command17's two captions become "a, b". A row with a single caption leaves its second
// slot empty, and the name skips it.
constexpr Button_name Buttons[] = {
    {"Command17", {"Label5", "Label6"}, ""},
    {"Command12", {"SSTab1.0"}, ""},
    {"Command26", {"Label14"}, ""},
    {"Command27", {"Label56"}, ""},
    {"Command2", {"Frame3"}, ""},
    {"Command3", {"Frame4"}, ""},
    {"Command13", {"SSTab1.2"}, ""},
    {"Command14", {"SSTab1.3"}, ""},
    {"Command15", {"SSTab1.4"}, ""},
    {"Command16", {"SSTab1.5"}, ""},
    {"Command18", {"Label40"}, "-20"},
    {"Command4", {"Label40"}, "-1"},
    {"Command5", {"Label40"}, "+1"},
    {"Command19", {"Label40"}, "+20"},
    {"Command20", {"Label41"}, "-20"},
    {"Command6", {"Label41"}, "-1"},
    {"Command7", {"Label41"}, "+1"},
    {"Command21", {"Label41"}, "+20"},
    {"U1on", {"Frame7"}, ""},
    {"U1off", {"Frame7"}, ""},
    {"U2on", {"Frame8"}, ""},
    {"U2off", {"Frame8"}, ""},
    {"Command22", {"Frame6"}, ""},
    {"Command23", {"Frame6"}, ""},
    {"Command8", {"Frame5"}, ""},
    {"Command11", {"Frame5"}, ""},
    {"Command24", {"Label42"}, "-10"},
    {"Command10", {"Label42"}, "-1"},
    {"Command9", {"Label42"}, "+1"},
    {"Command25", {"Label42"}, "+10"},
};

} // namespace

// A span over the static array; Button_names below works the same way.
std::span<const Field_name> Field_names() {
    return Fields;
}

std::span<const Button_name> Button_names() {
    return Buttons;
}

} // namespace rz
