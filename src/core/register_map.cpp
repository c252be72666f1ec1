/*
 * Holds the register map as constant tables. A Field_spec array per group gives each field's
 * offset, width, encoding, name and code. The Groups table ties each group to its block start,
 * count, write function, acknowledgement, read prefix, tab, read mark, slot and fields. Groups is
 * indexed directly by the Group enum, which a compile-time check enforces, so Group_of is a plain
 * index. Lookups by tab or by acknowledgement scan the table in order and take the first match.
 * The rest builds the hex data parts of read and write requests.
 */
#include "register_map.h"

#include <iterator>

#include "protocol/codec.h"

namespace rz {

namespace {

using enum Encoding;

// The U32 fields take two registers each, so the offsets 0, 2, 3 and 5 fill the block's 7
// registers exactly.
constexpr Field_spec Configuration_fields[] = {
    {0, 2, U32, "Capac", "(CAPAC)"},
    {2, 1, SENS, "Sensib", "(SENSIT)"},
    {3, 2, U32, "Teonet", "(NET)"},
    {5, 2, U32, "Teotara", "(DEAD L)"},
};
constexpr Field_spec Division_fields[] = {{0, 1, INDEX, "ValDiv", "(DSPDIV)"}};
constexpr Field_spec Opmode_fields[] = {{0, 1, INDEX, "OpMode", "(OPMODE)"}};
constexpr Field_spec Parameter_fields[] = {
    {0, 1, INT, "Filtro", "(FILTER)"},      {1, 1, INT, "Stabilità", "(MOTION)"},
    {2, 1, TENTHS, "Autozero", "(AUTO 0)"}, {3, 1, INT, "Inseguimento", "(0 TRAC)"},
    {4, 1, INT, "ZeroBand", "(0 BAND)"},
};
// The OUTCFG words at offsets 0 and 4 each carry one relay's mode; the field names the NeLor list
// of that relay.
constexpr Field_spec Output_fields[] = {
    {0, 1, OUTCFG, "NeLor1", "(MODE)"}, {1, 1, INT, "Iste1", "(HYST)"},
    {2, 1, INT, "Disab1", "(TIMER)"},   {3, 1, INT, "RiEcc1", "(DELAY)"},
    {4, 1, OUTCFG, "NeLor2", "(MODE)"}, {5, 1, INT, "Iste2", "(HYST)"},
    {6, 1, INT, "Disab2", "(TIMER)"},   {7, 1, INT, "RiEcc2", "(DELAY)"},
};
constexpr Field_spec Serial_fields[] = {
    {0, 1, INDEX, "Baud", "(BAUD R)"},      {1, 1, INDEX, "ModSer", "(PROT-1)"},
    {2, 1, INT, "Indir", "(ADDRES)"},       {3, 1, INT, "RiRis", "(DELAY)"},
    {4, 1, INDEX, "DatiCom1", "(DATA F)"},  {5, 1, INDEX, "ProtoCom2", "(PROT-2)"},
    {6, 1, INT, "AddrCom2", "(PR/DN ADD)"}, {7, 1, INDEX, "BRCom2", "(BAUD 2R)"},
};
// The offsets 3 and 4 fall on 0x4003 and 0x4004, the Offzero_register and Offfs_register used when
// the offsets are written on their own.
constexpr Field_spec Analog_fields[] = {
    {0, 1, WEIGHT, "FsAna", "(F-SCAL)"},  {1, 1, INDEX, "TipoAna", "(MODE)"},
    {2, 1, INDEX, "CampoAna", "(RANGE)"}, {3, 1, OFFSET, "OffZero", "(OFFSET)"},
    {4, 1, OFFSET, "OffFS", "(OFFSET)"},  {5, 1, WEIGHT, "RifZero", "(ANZERO)"},
};
constexpr Field_spec Setpoint_fields[] = {{0, 1, WEIGHT, "Set1", ""}, {1, 1, WEIGHT, "Set2", ""}};

// Tab blocks are accepted on the function code alone; the short reads also check the
// byte count.
// A new calibration or division changes every weight, the set-points' included.
constexpr Group_spec Groups[] = {
    {Group::Configuration, "Configuration", 0x1000, 7, "10", "101000", "03", 0, 1, 1,
     Configuration_fields, 1, true, true},
    {Group::Division, "Division", 0x1050, 1, "06", "061050", "0302", 0, -1, 1, Division_fields, -1,
     true, true, false},
    {Group::OpMode, "Operating mode", 0x1010, 1, "06", "061010", "0302", 0, 1, 1, Opmode_fields},
    {Group::Parameters, "Parameters", 0x1100, 5, "10", "101100", "03", 2, 3, 1, Parameter_fields,
     3},
    {Group::Outputs, "Relay Outputs", 0x2000, 8, "10", "102000", "03", 3, 4, 1, Output_fields, 4},
    {Group::Serial, "Serial", 0x3000, 8, "10", "103000", "03", 4, 5, 2, Serial_fields, 5},
    {Group::Analog, "Analog", 0x4000, 6, "10", "104000", "03", 5, 6, 2, Analog_fields, 6},
    {Group::Setpoints, "Set-points", 0x0110, 2, "10", "100110", "0304", -1, -1, 1, Setpoint_fields,
     -1, false, true},
};

// Entry i must hold Group value i, so reordering either the table or the enum without the other
// stops the build. Entries that end early take the member defaults: for example, Operating mode
// clears no Group_read entry, rereads nothing and puts its marker out.
constexpr bool Groups_in_enum_order() {
    for (int i = 0; i < static_cast<int>(std::size(Groups)); ++i)
        if (Groups[i].group != static_cast<Group>(i)) return false;
    return true;
}
static_assert(Groups_in_enum_order(), "Group_of indexes the table by the enum");

} // namespace

// Direct index, valid for each enumerator because of the order check above.
const Group_spec& Group_of(Group group) {
    return Groups[static_cast<int>(group)];
}

std::span<const Group_spec> All_groups() {
    return Groups;
}

// Only function "10" groups match, so tab 0 gives Configuration and never Division or Operating
// mode. Tab 1, which no group uses, gives nullptr.
const Group_spec* Group_of_tab(int tab) {
    // The division and the operating mode sit on tab 0 too but are read on their own.
    for (const Group_spec& entry : Groups)
        if (entry.tab == tab && entry.write_function == "10") return &entry;
    return nullptr;
}

// Exact match on the six characters. The acknowledgements in the table are all distinct, so at
// most one entry matches.
const Group_spec* Group_of_ack(std::string_view code) {
    for (const Group_spec& entry : Groups)
        if (entry.write_ack == code) return &entry;
    return nullptr;
}

// For example, start 0x1000 with count 7 gives "10000007".
std::string Read_data(int start, int count) {
    return Hex4(start) + Hex4(count);
}

// A count of 0 marks a read with no data part, such as the status read with function "07".
std::string Read_data(const Live_read& read) {
    return read.count == 0 ? std::string() : Read_data(read.start, read.count);
}

// The byte count is twice the register count, one register per value. Five values at 0x1100 give
// "1100" "0005" "0A" followed by the values as given.
std::string Write_block_data(int start, std::span<const std::string> values) {
    const auto count = static_cast<long long>(values.size());
    std::string data = Hex4(start) + Hex4(count) + Hex2(2 * count);
    for (const std::string& value : values)
        data += value;
    return data;
}

std::string Write_single_data(int reg, std::string_view value) {
    return Hex4(reg) + std::string(value);
}

// The set-points case breaks out, so the final return covers it as well as any value outside the
// enum.
std::string_view Group_key(Group group) {
    switch (group) {
    case Group::Configuration:
        return "Configuration";
    case Group::Division:
        return "Division";
    case Group::OpMode:
        return "OpMode";
    case Group::Parameters:
        return "Parameters";
    case Group::Outputs:
        return "Outputs";
    case Group::Serial:
        return "Serial";
    case Group::Analog:
        return "Analog";
    case Group::Setpoints:
        break;
    }
    return "Setpoints";
}

} // namespace rz
