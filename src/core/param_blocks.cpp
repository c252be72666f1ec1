/*
 * Converts a Param_set to and from the register values of each parameter group. Group_values
 * encodes a group's members in register order, and Group_write_data wraps them as a
 * single-register or block write, depending on the group's write function. Reading goes the other
 * way: Reply_registers pulls the group's count of registers from a reply, and Decode_group stores
 * them back into the set. The analog and setpoint weights need the current Scaling, so it is
 * passed in both directions. A list member changes only when the register holds an index that its
 * list contains.
 */
#include "param_blocks.h"

#include "core/encodings.h"
#include "core/selection_lists.h"
#include "protocol/codec.h"

namespace rz {

namespace {

using Values = std::vector<std::string>;

void Append_u32(Values& values, std::string_view text) {
    // A 32-bit value takes two registers, high word first.
    U32_words words = Encode_u32(text);
    values.push_back(std::move(words.high));
    values.push_back(std::move(words.low));
}

Values Configuration_values(const Param_set& set) {
    // Seven registers in order: Capac high and low, Sensib, Teonet high and low, Teotara high and
    // low, the same positions Decode_configuration reads.
    Values values;
    Append_u32(values, set.Capac);
    values.push_back(Encode_sens(set.Sensib));
    Append_u32(values, set.Teonet);
    Append_u32(values, set.Teotara);
    return values;
}

Values Parameter_values(const Param_set& set) {
    return {Encode_int(set.Filtro), Encode_int(set.Stabilita), Encode_tenths(set.Autozero),
            Encode_int(set.Inseguimento), Encode_int(set.ZeroBand)};
}

Values Output_values(const Param_set& set) {
    return {Encode_outcfg({set.NeLor1, set.ApCh1, set.PoNe1, set.NoSta1}),
            Encode_int(set.Iste1),
            Encode_int(set.Disab1),
            Encode_int(set.RiEcc1),
            Encode_outcfg({set.NeLor2, set.ApCh2, set.PoNe2, set.NoSta2}),
            Encode_int(set.Iste2),
            Encode_int(set.Disab2),
            Encode_int(set.RiEcc2)};
}

Values Serial_values(const Param_set& set) {
    return {Encode_index(set.Baud),   Encode_index(set.ModSer),   Encode_int(set.Indir),
            Encode_int(set.RiRis),    Encode_index(set.DatiCom1), Encode_index(set.ProtoCom2),
            Encode_int(set.AddrCom2), Encode_index(set.BRCom2)};
}

Values Analog_values(const Param_set& set, Scaling scaling) {
    Values values{Encode_weight(set.FsAna, scaling), Encode_index(set.TipoAna),
                  Encode_index(set.CampoAna)};
    // When either offset is 0 the offsets are left out, and the list holds four values instead of
    // six.
    if (Analog_offsets_set(set)) {
        values.push_back(Encode_offset(set.OffZero));
        values.push_back(Encode_offset(set.OffFS));
    }
    values.push_back(Encode_weight(set.RifZero, scaling));
    return values;
}

void Select(int& member, List_id list, int reg) {
    const int index = Decode_index(reg);
    // An index outside the list, including a negative one from Signed16, leaves the member at its
    // previous selection.
    if (In_list(list, index)) member = index;
}

void Select_outputs(int& nelor, int& apch, int& pone, int& nosta, int reg) {
    const Outcfg config = Decode_outcfg(reg);
    // Bits 0-1 can hold 3, which the source list has no entry for.
    if (In_list(List_id::Source, config.NeLor)) nelor = config.NeLor;
    // These single bits can only be 0 or 1, so they need no list check.
    apch = config.ApCh;
    pone = config.PoNe;
    nosta = config.NoSta;
}

// r[0]/r[1], r[3]/r[4] and r[5]/r[6] are high-first 32-bit pairs; r[2] is the sensitivity.
void Decode_configuration(std::span<const int> r, Param_set& set) {
    set.Capac = Decode_u32(r[0], r[1]);
    set.Sensib = Decode_sens(r[2]);
    set.Teonet = Decode_u32(r[3], r[4]);
    set.Teotara = Decode_u32(r[5], r[6]);
}

void Decode_parameters(std::span<const int> r, Param_set& set) {
    set.Filtro = Decode_int(r[0]);
    set.Stabilita = Decode_int(r[1]);
    set.Autozero = Decode_tenths(r[2]);
    set.Inseguimento = Decode_int(r[3]);
    set.ZeroBand = Decode_int(r[4]);
}

void Decode_outputs(std::span<const int> r, Param_set& set) {
    Select_outputs(set.NeLor1, set.ApCh1, set.PoNe1, set.NoSta1, r[0]);
    set.Iste1 = Decode_int(r[1]);
    set.Disab1 = Decode_int(r[2]);
    set.RiEcc1 = Decode_int(r[3]);
    Select_outputs(set.NeLor2, set.ApCh2, set.PoNe2, set.NoSta2, r[4]);
    set.Iste2 = Decode_int(r[5]);
    set.Disab2 = Decode_int(r[6]);
    set.RiEcc2 = Decode_int(r[7]);
}

void Decode_serial(std::span<const int> r, Param_set& set) {
    // List indexes and plain integers alternate in the same order that Serial_values writes them.
    Select(set.Baud, List_id::Baud, r[0]);
    Select(set.ModSer, List_id::ModSer, r[1]);
    set.Indir = Decode_int(r[2]);
    set.RiRis = Decode_int(r[3]);
    Select(set.DatiCom1, List_id::DatiCom1, r[4]);
    Select(set.ProtoCom2, List_id::ProtoCom2, r[5]);
    set.AddrCom2 = Decode_int(r[6]);
    Select(set.BRCom2, List_id::BRCom2, r[7]);
}

void Decode_analog(std::span<const int> r, Param_set& set, Scaling scaling) {
    set.FsAna = Decode_weight(r[0], scaling);
    // TipoAna is checked against the Source list, the same list the outputs' NeLor uses.
    Select(set.TipoAna, List_id::Source, r[1]);
    Select(set.CampoAna, List_id::CampoAna, r[2]);
    set.OffZero = Decode_offset(r[3]);
    set.OffFS = Decode_offset(r[4]);
    set.RifZero = Decode_weight(r[5], scaling);
}

} // namespace

bool Analog_offsets_set(const Param_set& set) {
    // Both offsets must read non-zero; if either one is 0, the pair counts as not set.
    return Numeric_value(set.OffZero) != 0 && Numeric_value(set.OffFS) != 0;
}

std::vector<std::string> Group_values(Group group, const Param_set& set, Scaling scaling) {
    switch (group) {
    case Group::Configuration:
        return Configuration_values(set);
    case Group::Division:
        return {Single_list_value(set.ValDiv)};
    case Group::OpMode:
        return {Single_list_value(set.OpMode)};
    case Group::Parameters:
        return Parameter_values(set);
    case Group::Outputs:
        return Output_values(set);
    case Group::Serial:
        return Serial_values(set);
    case Group::Analog:
        return Analog_values(set, scaling);
    case Group::Setpoints:
        return {Encode_weight(set.Set1, scaling), Encode_weight(set.Set2, scaling)};
    }
    return {};
}

std::string Group_write_data(Group group, const Param_set& set, Scaling scaling) {
    const Group_spec& entry = Group_of(group);
    const Values values = Group_values(group, set, scaling);
    // Function 06 writes a single register, so only the first value is used.
    if (entry.write_function == "06") return Write_single_data(entry.start, values.front());
    return Write_block_data(entry.start, values);
}

std::vector<int> Reply_registers(std::string_view reply, int count) {
    std::vector<int> regs;
    for (int k = 0; k < count; ++k)
        regs.push_back(Reply_register(reply, k));
    return regs;
}

void Decode_group(Group group, std::span<const int> regs, Param_set& set, Scaling scaling) {
    std::vector<int> r(regs.begin(), regs.end());
    // A short reply is padded with zeros to the group's count, so the decoders can index every
    // position; extra registers are cut off.
    r.resize(static_cast<std::size_t>(Group_of(group).count), 0);
    switch (group) {
    case Group::Configuration:
        Decode_configuration(r, set);
        break;
    case Group::Division:
        Select(set.ValDiv, List_id::ValDiv, r[0]);
        break;
    case Group::OpMode:
        Select(set.OpMode, List_id::OpMode, r[0]);
        break;
    case Group::Parameters:
        Decode_parameters(r, set);
        break;
    case Group::Outputs:
        Decode_outputs(r, set);
        break;
    case Group::Serial:
        Decode_serial(r, set);
        break;
    case Group::Analog:
        Decode_analog(r, set, scaling);
        break;
    case Group::Setpoints:
        set.Set1 = Decode_weight(r[0], scaling);
        set.Set2 = Decode_weight(r[1], scaling);
        break;
    }
}

void Decode_group_reply(Group group, std::string_view reply, Param_set& set, Scaling scaling) {
    // The reply is read for the group's full count, then Decode_group maps each position to its
    // member.
    Decode_group(group, Reply_registers(reply, Group_of(group).count), set, scaling);
}

} // namespace rz
