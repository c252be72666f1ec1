/*
 * Validates a parameter set group by group and finds its members by field name. Two constant
 * tables pair each field name with a pointer to a member: one for text members, one for list
 * indices. Member_of scans a table, and the four accessors apply the pointer it returns to the
 * given set. Each group check returns the first Param_fault it meets, in the order written, and
 * Group_fault picks the check for a group. First_fault walks All_groups in table order. The weight
 * checks of the set-points and analog blocks also need the instrument's Scaling, and they judge
 * the division before the decimals and the register range.
 */
#include "param_set.h"

#include <cmath>
#include <string>

#include "core/shared_state.h"
#include "protocol/conversions.h"

namespace rz {

namespace {

// Pairs a field name with a pointer to a string member, so one table serves both the const and the
// mutable Text_member.
struct Text_entry {
    std::string_view field;
    std::string Param_set::*member;
};
// Same pairing for the int members, which hold list indices.
struct List_entry {
    std::string_view field;
    int Param_set::*member;
};

// The name is matched byte for byte, so "Stabilità" keeps its accent here while the member it
// reaches is Stabilita.
constexpr Text_entry Text_members[] = {
    {"Capac", &Param_set::Capac},       {"Sensib", &Param_set::Sensib},
    {"Teonet", &Param_set::Teonet},     {"Teotara", &Param_set::Teotara},
    {"Filtro", &Param_set::Filtro},     {"Stabilità", &Param_set::Stabilita},
    {"Autozero", &Param_set::Autozero}, {"Inseguimento", &Param_set::Inseguimento},
    {"ZeroBand", &Param_set::ZeroBand}, {"Iste1", &Param_set::Iste1},
    {"Disab1", &Param_set::Disab1},     {"RiEcc1", &Param_set::RiEcc1},
    {"Iste2", &Param_set::Iste2},       {"Disab2", &Param_set::Disab2},
    {"RiEcc2", &Param_set::RiEcc2},     {"Indir", &Param_set::Indir},
    {"RiRis", &Param_set::RiRis},       {"AddrCom2", &Param_set::AddrCom2},
    {"FsAna", &Param_set::FsAna},       {"OffZero", &Param_set::OffZero},
    {"OffFS", &Param_set::OffFS},       {"RifZero", &Param_set::RifZero},
    {"Set1", &Param_set::Set1},         {"Set2", &Param_set::Set2},
};

// A name found only in the text table gives nullptr from List_member, and a list name gives
// nullptr from Text_member.
constexpr List_entry List_members[] = {
    {"ValDiv", &Param_set::ValDiv},     {"OpMode", &Param_set::OpMode},
    {"NeLor1", &Param_set::NeLor1},     {"ApCh1", &Param_set::ApCh1},
    {"PoNe1", &Param_set::PoNe1},       {"NoSta1", &Param_set::NoSta1},
    {"NeLor2", &Param_set::NeLor2},     {"ApCh2", &Param_set::ApCh2},
    {"PoNe2", &Param_set::PoNe2},       {"NoSta2", &Param_set::NoSta2},
    {"Baud", &Param_set::Baud},         {"ModSer", &Param_set::ModSer},
    {"DatiCom1", &Param_set::DatiCom1}, {"ProtoCom2", &Param_set::ProtoCom2},
    {"BRCom2", &Param_set::BRCom2},     {"TipoAna", &Param_set::TipoAna},
    {"CampoAna", &Param_set::CampoAna},
};

// Linear scan where the first match wins. With no match it returns a null pointer-to-member of the
// table's member type, which each accessor tests before dereferencing.
template <typename Table> auto Member_of(const Table& table, std::string_view field) {
    for (const auto& entry : table)
        if (entry.field == field) return entry.member;
    return decltype(table[0].member){nullptr};
}

double Value(const std::string& text) {
    return Numeric_value(text);
}

// Both bounds count as inside: with 0 to 9, Filtro 9 passes and 10 fails.
bool Outside(const std::string& text, double low, double high) {
    const double value = Value(text);
    return value < low || value > high;
}

// The order decides which fault is named. For Capac 1000, Teonet 600 and Teotara 500, 1000 < 1100
// gives Capac_below_load. For Capac 10000, Teonet 500 and Teotara 0, the first two checks pass and
// 10000 > 5000 gives Capac_above_ten_net. A Teonet of 0 skips the ten-times check.
Param_fault Configuration_fault(const Param_set& set) {
    const double capac = Value(set.Capac);
    const double net = Value(set.Teonet);
    if (capac < net + Value(set.Teotara)) return Param_fault::Capac_below_load;
    if (capac > 500000) return Param_fault::Capac_above_limit;
    if (net != 0 && capac > 10 * net) return Param_fault::Capac_above_ten_net;
    // Judged on the text exactly as it will be written: the first point dropped.
    std::string sensib = set.Sensib;
    if (const auto point = sensib.find('.'); point != std::string::npos) sensib.erase(point, 1);
    const double s = Value(sensib);
    // A sensitivity of 0 passes. Otherwise " 1.5000" becomes 15000 and passes, while " 4.5000"
    // becomes 45000 and fails.
    if (s != 0 && (s < 10000 || s > 40000)) return Param_fault::Sensib_out_of_range;
    return Param_fault::None;
}

// The fields are checked in block order, and only the first one out of range is reported.
Param_fault Parameters_fault(const Param_set& set) {
    if (Outside(set.Filtro, 0, 9)) return Param_fault::Filtro_out_of_range;
    if (Outside(set.Stabilita, 0, 4)) return Param_fault::Stabilita_out_of_range;
    if (Outside(set.Autozero, 0, 10)) return Param_fault::Autozero_out_of_range;
    if (Outside(set.Inseguimento, 0, 4)) return Param_fault::Inseguimento_out_of_range;
    if (Outside(set.ZeroBand, 0, 200)) return Param_fault::ZeroBand_out_of_range;
    return Param_fault::None;
}

Param_fault Outputs_fault(const Param_set& set) {
    const double net = Value(set.Teonet);
    // The hysteresis limit is the net weight, or 65535 when Teonet is 0. With Teonet 100, an Iste1
    // of 150 fails; with Teonet 0, an Iste1 of 70000 fails. Iste1 is judged before Iste2.
    const double limit = net != 0 ? net : 65535;
    if (Value(set.Iste1) > limit) return Param_fault::Iste1_above_limit;
    if (Value(set.Iste2) > limit) return Param_fault::Iste2_above_limit;
    return Param_fault::None;
}

Param_fault Serial_fault(const Param_set& set) {
    // The ModSer list index these rules treat as Modbus.
    constexpr int Modbus = 5;
    if (Value(set.Indir) < 1) return Param_fault::Indir_below_one;
    // Once the block is acknowledged the window talks to the instrument at this address; one
    // outside the bus could not be reached again (and indexes past the per-address tables).
    if (Value(set.Indir) > Bus_size) return Param_fault::Indir_above_bus;
    // Both Modbus rules apply only while ModSer is 5. An unselected list (-1) fails each of them:
    // -1 is below 6, and -1 is not 0.
    if (set.ModSer == Modbus && set.DatiCom1 < 6) return Param_fault::Modbus_data_format;
    if (set.ModSer == Modbus && set.ProtoCom2 != 0) return Param_fault::Modbus_com2_in_use;
    return Param_fault::None;
}

// Only a zero reference strictly above the full scale fails; equal values pass.
Param_fault Analog_fault(const Param_set& set) {
    if (Value(set.RifZero) > Value(set.FsAna)) return Param_fault::RifZero_above_FsAna;
    return Param_fault::None;
}

} // namespace

// Only Indir is filled, as the address in decimal without padding (3 gives "3"). Every other
// member keeps its default from Param_set.
Param_set Initial_param_set(int current_addr) {
    Param_set set;
    set.Indir = std::to_string(current_addr);
    return set;
}

// The pointer points into set and is usable only as long as set lives.
std::string* Text_member(Param_set& set, std::string_view field) {
    const auto member = Member_of(Text_members, field);
    return member ? &(set.*member) : nullptr;
}

const std::string* Text_member(const Param_set& set, std::string_view field) {
    const auto member = Member_of(Text_members, field);
    return member ? &(set.*member) : nullptr;
}

int* List_member(Param_set& set, std::string_view field) {
    const auto member = Member_of(List_members, field);
    return member ? &(set.*member) : nullptr;
}

const int* List_member(const Param_set& set, std::string_view field) {
    const auto member = Member_of(List_members, field);
    return member ? &(set.*member) : nullptr;
}

// The division, the operating mode and the set-points have no rule here; their weights are judged
// by Weights_fault. The return after the switch covers values outside the enum.
Param_fault Group_fault(Group group, const Param_set& set) {
    switch (group) {
    case Group::Configuration:
        return Configuration_fault(set);
    case Group::Parameters:
        return Parameters_fault(set);
    case Group::Outputs:
        return Outputs_fault(set);
    case Group::Serial:
        return Serial_fault(set);
    case Group::Analog:
        return Analog_fault(set);
    case Group::Division:
    case Group::OpMode:
    case Group::Setpoints:
        return Param_fault::None;
    }
    return Param_fault::None;
}

// Stops at the first group, in table order, that fails. A later group's fault stays unreported
// while an earlier group fails.
Param_fault First_fault(const Param_set& set) {
    for (const Group_spec& entry : All_groups())
        if (const Param_fault fault = Group_fault(entry.group, set); fault != Param_fault::None)
            return fault;
    return Param_fault::None;
}

bool Check_parameters(const Param_set& set) {
    return Group_fault(Group::Parameters, set) == Param_fault::None;
}

bool Check_serial(const Param_set& set) {
    return Group_fault(Group::Serial, set) == Param_fault::None;
}

// Text for each fault; a value outside the enum gives "?".
const char* Fault_name(Param_fault fault) {
    switch (fault) {
    case Param_fault::None:
        return "none";
    case Param_fault::Capac_below_load:
        return "capacity below net plus dead load";
    case Param_fault::Capac_above_limit:
        return "capacity above 500000";
    case Param_fault::Capac_above_ten_net:
        return "capacity above ten times the net weight";
    case Param_fault::Sensib_out_of_range:
        return "sensitivity out of range";
    case Param_fault::Filtro_out_of_range:
        return "filter out of range";
    case Param_fault::Stabilita_out_of_range:
        return "motion band out of range";
    case Param_fault::Autozero_out_of_range:
        return "auto zero out of range";
    case Param_fault::Inseguimento_out_of_range:
        return "zero tracking out of range";
    case Param_fault::ZeroBand_out_of_range:
        return "zero band out of range";
    case Param_fault::Iste1_above_limit:
        return "hysteresis 1 too large";
    case Param_fault::Iste2_above_limit:
        return "hysteresis 2 too large";
    case Param_fault::Indir_below_one:
        return "serial address below 1";
    case Param_fault::Indir_above_bus:
        return "serial address above 32";
    case Param_fault::Modbus_data_format:
        return "data format not usable for Modbus";
    case Param_fault::Modbus_com2_in_use:
        return "Com2 protocol must be none for Modbus";
    case Param_fault::RifZero_above_FsAna:
        return "zero reference above analog full scale";
    case Param_fault::Fraction_not_held:
        return "weight with decimals the instrument does not have";
    case Param_fault::Trims_unread:
        return "analog trims could not be read";
    case Param_fault::Division_unread:
        return "the division is not known";
    case Param_fault::Weight_out_of_register:
        return "weight beyond the 65535 divisions a register holds";
    case Param_fault::Sample_weight_missing:
        return "sample weight of less than one division";
    }
    return "?";
}

// Only the analog and set-point weights are judged, and both weights of the group must fit; any
// other group gives None.
Param_fault Decimals_fault(Group group, const Param_set& set, int dec_count) {
    const auto held = [dec_count](const std::string& weight) {
        return Fraction_held(weight, dec_count);
    };
    bool fits = true;
    if (group == Group::Analog) fits = held(set.FsAna) && held(set.RifZero);
    if (group == Group::Setpoints) fits = held(set.Set1) && held(set.Set2);
    return fits ? Param_fault::None : Param_fault::Fraction_not_held;
}

bool Counts_in_divisions(Group group) {
    return group == Group::Setpoints || group == Group::Analog;
}

// The order is fixed: an unknown division (div 0) is reported before the decimals, and the
// decimals before the register range. Each weight must come to 0 to 65535 divisions after rounding
// to the nearest whole number. For example, 65535.4 rounds to 65535 and passes, 65535.6 rounds to
// 65536 and fails, and a negative count fails.
Param_fault Weights_fault(Group group, const Param_set& set, Scaling scaling) {
    if (!Counts_in_divisions(group)) return Param_fault::None;
    if (scaling.div == 0) return Param_fault::Division_unread;
    if (const Param_fault fault = Decimals_fault(group, set, scaling.dec);
        fault != Param_fault::None)
        return fault;
    const auto held = [scaling](const std::string& weight) {
        const double divisions = Weight_divisions(weight, scaling);
        return divisions >= 0 && std::nearbyint(divisions) <= 65535;
    };
    const bool fits = group == Group::Analog ? held(set.FsAna) && held(set.RifZero)
                                             : held(set.Set1) && held(set.Set2);
    return fits ? Param_fault::None : Param_fault::Weight_out_of_register;
}

} // namespace rz
