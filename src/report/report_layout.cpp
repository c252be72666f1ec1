/*
 * Fixed tables that the report composer walks: seven sections, each made of a heading caption, an
 * optional suffix and rows of label, rule and field names from the setup window. Report_sections
 * hands out the constexpr section array itself, in printing order. Because these are statics, the
 * spans it returns stay valid for the whole program.
 */
#include "report/report_layout.h"

namespace rz {

namespace {

using R = Label_rule;

constexpr Report_item Status_items[] = {
    {"Label4", R::Whole, "IndStr"},     {"Label5", R::Whole, "Set1"},
    {"Label6", R::Whole, "Set2"},       {"Label24", R::Whole, "Ingresso1"},
    {"Label54", R::Whole, "Ingresso2"}, {"Label55", R::Whole, "Versione"},
};

constexpr Report_item Configuration_items[] = {
    {"Label3", R::Whole, "Capac"},   {"Label11", R::Whole, "Sensib"},
    {"Label12", R::Whole, "Teonet"}, {"Label13", R::Whole, "Teotara"},
    {"Label14", R::Whole, "ValDiv"}, {"Label15", R::Whole, "MilliV"},
    {"Label44", R::Whole, "Punti"},  {"Label56", R::Whole, "OpMode"},
};

// Cut drops the bracketed range and default. For example, "Zero tracking (0 to 4  default 2)"
// prints as "Zero tracking ", keeping the blank before the bracket.
constexpr Report_item Parameter_items[] = {
    {"Label20", R::Cut, "Filtro"},   {"Label21", R::Cut, "Stabilità"},
    {"Label22", R::Cut, "Autozero"}, {"Label23", R::Cut, "Inseguimento"},
    {"Label66", R::Cut, "ZeroBand"},
};

// Both outputs share the captions of the "Relay Outputs" tab; only the fields differ.
constexpr Report_item Output1_items[] = {
    {"Label25", R::Whole, "NeLor1"},      {"Label31", R::Whole, "ApCh1"},
    {"Label43", R::Whole, "PoNe1"},       {"Label32", R::Whole, "NoSta1"},
    {"Label26", R::Cut, "Iste1"},         {"Label27", R::Cut_tenths, "Disab1"},
    {"Label28", R::Cut_tenths, "RiEcc1"},
};

// Row for row the same labels and rules as Output1_items. Both sections print under the same tab
// heading, and only their suffix tells them apart.
constexpr Report_item Output2_items[] = {
    {"Label25", R::Whole, "NeLor2"},      {"Label31", R::Whole, "ApCh2"},
    {"Label43", R::Whole, "PoNe2"},       {"Label32", R::Whole, "NoSta2"},
    {"Label26", R::Cut, "Iste2"},         {"Label27", R::Cut_tenths, "Disab2"},
    {"Label28", R::Cut_tenths, "RiEcc2"},
};

// Label36 uses Delay, so its unit returns after the cut. Label63 uses Closed and keeps its caption
// up to and including the first ")".
constexpr Report_item Serial_items[] = {
    {"Label33", R::Cut, "Baud"},       {"Label34", R::Cut, "ModSer"},
    {"Label35", R::Cut, "Indir"},      {"Label36", R::Delay, "RiRis"},
    {"Label62", R::Whole, "DatiCom1"}, {"Label63", R::Closed, "ProtoCom2"},
    {"Label64", R::Whole, "AddrCom2"}, {"Label65", R::Whole, "BRCom2"},
};

constexpr Report_item Analog_items[] = {
    {"Label37", R::Cut, "FsAna"},
    {"Label38", R::Cut, "TipoAna"},
    {"Label39", R::Whole, "CampoAna"},
    {"Label59", R::Whole, "RifZero"},
};

// The calibration tab (1) and the test tab (6) hold no configuration and are left out.
constexpr Report_section Sections[] = {
    {"Frame1", "", Status_items},
    {"SSTab1.0", "", Configuration_items},
    {"SSTab1.2", "", Parameter_items},
    {"SSTab1.3", "   Out 1", Output1_items},
    {"SSTab1.3", "   Out 2", Output2_items},
    {"SSTab1.4", "", Serial_items},
    {"SSTab1.5", "", Analog_items},
};

} // namespace

std::span<const Report_section> Report_sections() {
    return Sections;
}

} // namespace rz
