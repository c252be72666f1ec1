/*
 * Keeps a single constant table that ties each parameter group to its Send button, marker, error
 * label and fields. Controls_of reaches a group's row by indexing with the enum value, and a
 * compile-time check keeps the rows in enum order so that indexing stays right. All_group_controls
 * hands out the whole table for loops over every group.
 */
#include "group_controls.h"

#include <iterator>

namespace rz {

namespace {

// These arrays have static storage, so the spans in the table stay valid for the whole program.
constexpr std::string_view Configuration_fields[] = {"Capac", "Sensib", "Teonet", "Teotara"};
constexpr std::string_view Division_fields[] = {"ValDiv"};
constexpr std::string_view Opmode_fields[] = {"OpMode"};
constexpr std::string_view Parameter_fields[] = {"Filtro", "Stabilità", "Autozero", "Inseguimento",
                                                 "ZeroBand"};
constexpr std::string_view Output_fields[] = {
    "NeLor1", "ApCh1", "PoNe1", "NoSta1", "Iste1", "Disab1", "RiEcc1",
    "NeLor2", "ApCh2", "PoNe2", "NoSta2", "Iste2", "Disab2", "RiEcc2",
};
constexpr std::string_view Serial_fields[] = {"Baud",     "ModSer",    "Indir",    "RiRis",
                                              "DatiCom1", "ProtoCom2", "AddrCom2", "BRCom2"};
constexpr std::string_view Analog_fields[] = {"FsAna",   "TipoAna", "CampoAna",
                                              "OffZero", "OffFS",   "RifZero"};
constexpr std::string_view Setpoint_fields[] = {"Set1", "Set2"};

// Label61 sits on the "Analog" tab beside the block it checks; Label9 would be out of
// sight on the first tab while the analog block is being sent.
constexpr Group_controls Groups[] = {
    {Group::Configuration, "Command12", "Shape8", "Label9", Configuration_fields},
    {Group::Division, "Command26", "Shape9", "", Division_fields},
    {Group::OpMode, "Command27", "Shape7", "", Opmode_fields},
    {Group::Parameters, "Command13", "Shape10", "Label60", Parameter_fields},
    {Group::Outputs, "Command14", "Shape11", "Label58", Output_fields},
    {Group::Serial, "Command15", "Shape4", "Label53", Serial_fields},
    {Group::Analog, "Command16", "Shape12", "Label61", Analog_fields},
    {Group::Setpoints, "Command17", "Shape6", "", Setpoint_fields},
};

// Each row i must carry Group i; swapping the Division and OpMode rows would stop compilation.
constexpr bool In_enum_order() {
    for (int i = 0; i < static_cast<int>(std::size(Groups)); ++i)
        if (Groups[i].group != static_cast<Group>(i)) return false;
    return true;
}
static_assert(In_enum_order(), "Controls_of indexes the table by the enum");

} // namespace

const Group_controls& Controls_of(Group group) {
    // There is no search; the position in the table is the enum value.
    return Groups[static_cast<int>(group)];
}

std::span<const Group_controls> All_group_controls() {
    return Groups;
}

} // namespace rz
