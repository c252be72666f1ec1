#pragma once
// The parameter set: every configurable parameter of one instrument as the setup window
// holds it. Text members hold the field's text as shown; list members hold the list index,
// -1 when no entry is selected.

#include <string>
#include <string_view>

#include "core/register_map.h"

namespace rz {

struct Param_set {
    // Configuration block 0x1000 and the two single registers of its tab.
    std::string Capac = "      0";
    std::string Sensib = " 2.0000";
    std::string Teonet = "      0";
    std::string Teotara = "      0";
    int ValDiv = 9; // "1"
    int OpMode = 0;

    // Parameters block 0x1100.
    std::string Filtro = " 2";
    // The field is `Stabilità`; moc cannot read an accented name, so the member is plain.
    std::string Stabilita = " 2";
    std::string Autozero = "  0.0";
    std::string Inseguimento = " 2";
    std::string ZeroBand;

    // Relay outputs block 0x2000.
    int NeLor1 = 0, ApCh1 = 0, PoNe1 = 0, NoSta1 = 0;
    std::string Iste1 = "     2";
    std::string Disab1 = "   0";
    std::string RiEcc1 = "   0";
    int NeLor2 = 0, ApCh2 = 0, PoNe2 = 0, NoSta2 = 0;
    std::string Iste2 = "     2";
    std::string Disab2 = "   0";
    std::string RiEcc2 = "   0";

    // Serial block 0x3000.
    int Baud = 1; // "9600"
    int ModSer = 0;
    std::string Indir; // the instrument's address, see Initial_param_set
    std::string RiRis = "  0";
    int DatiCom1 = -1;
    int ProtoCom2 = -1;
    std::string AddrCom2 = "  1";
    int BRCom2 = -1;

    // Analog block 0x4000.
    std::string FsAna = "      0";
    int TipoAna = 0;
    int CampoAna = 0;
    std::string OffZero = "0";
    std::string OffFS = "0";
    std::string RifZero = "      0";

    // Set-points 0x0110.
    std::string Set1 = "      0";
    std::string Set2 = "      0";

    bool operator==(const Param_set&) const = default;
};

// The set as the setup window opens for the instrument at this address.
Param_set Initial_param_set(int current_addr);

// Members by field name, for the tables that list fields ("Capac", "NeLor2"): the text of
// a text field, the index of a list; nullptr when the name is not such a member.
std::string* Text_member(Param_set& set, std::string_view field);
const std::string* Text_member(const Param_set& set, std::string_view field);
int* List_member(Param_set& set, std::string_view field);
const int* List_member(const Param_set& set, std::string_view field);

// The first rule a parameter set breaks; each group's Send refuses to write while its
// rule fails.
enum class Param_fault {
    None,
    Capac_below_load,          // Capac < Teonet + Teotara
    Capac_above_limit,         // Capac > 500000
    Capac_above_ten_net,       // Teonet not 0 and Capac > 10 x Teonet
    Sensib_out_of_range,       // Sensib without its point neither 0 nor 10000 to 40000
    Filtro_out_of_range,       // 0 to 9
    Stabilita_out_of_range,    // 0 to 4
    Autozero_out_of_range,     // 0 to 10
    Inseguimento_out_of_range, // 0 to 4
    ZeroBand_out_of_range,     // 0 to 200
    Iste1_above_limit,         // above Teonet, or above 65535 while Teonet is 0
    Iste2_above_limit,
    Indir_below_one,
    Indir_above_bus,    // above 32: the address the setup loop talks to after the write
    Modbus_data_format, // ModSer "Modbus" needs DatiCom1 6 or more
    Modbus_com2_in_use, // ModSer "Modbus" needs ProtoCom2 0
    RifZero_above_FsAna,
    Fraction_not_held, // a weight with figures after the point on an instrument without decimals
    Trims_unread,      // the analog block needs the instrument's trims, which did not come
    Division_unread,   // a weight to write while the instrument's division is not known
    Weight_out_of_register, // a weight whose divisions a register cannot hold (0 to 65535)
    Sample_weight_missing,  // a span's sample weight of no division at all
};

const char* Fault_name(Param_fault fault);

// Checks of one group, in the order the Send button makes them; None when it may be sent.
// The division, the operating mode and the set-points have no check.
Param_fault Group_fault(Group group, const Param_set& set);
// Every group's checks, group after group.
Param_fault First_fault(const Param_set& set);
// The group's weights against the instrument's decimals: Fraction_not_held when one holds a
// fraction the instrument cannot (see Fraction_held).
Param_fault Decimals_fault(Group group, const Param_set& set, int dec_count);
// Whether the group carries weights, which travel in divisions.
bool Counts_in_divisions(Group group);
// The group's weights as they would be encoded with the instrument's division: none may be
// built from an unknown division, hold a fraction the instrument cannot, or count more
// divisions than its register holds.
Param_fault Weights_fault(Group group, const Param_set& set, Scaling scaling);

bool Check_parameters(const Param_set& set);
bool Check_serial(const Param_set& set);

} // namespace rz
