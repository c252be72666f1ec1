// Reading the configuration: the block of the tab shown, the division code, the operating
// mode, the set-points and the peak. Nothing is read while a write awaits its acknowledgement.
#include "core/division.h"
#include "core/param_blocks.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"

namespace rz {

namespace {

// A block read is taken only with the byte count of the registers asked, so a short reply is
// refused instead of being read past its end.
std::string Block_prefix(int count) {
    return "03" + Hex2(2 * count);
}

} // namespace

// The block decoded is the one asked for, with the tab it was asked for: the user may have
// changed tabs while the reply came, and another tab's block must never fill these fields.
void Setup_loop::Read_tab_group() {
    const int tab = tab_;
    const Group_spec* block = Group_of_tab(tab);
    if (!block || flags_.Group_read[tab + 1] != 0 || slots_.pending()) return;
    const auto reply = read_instrument("03", Read_data(block->start, block->count));
    if (!reply || !Reply_ok(*reply, Block_prefix(block->count))) return;
    Decode_group_reply(block->group, *reply, fields_, state_.scaling());
    view_.show_group(block->group, fields_);
    if (block->group == Group::Configuration) {
        state_.Div_value[state_.Current_addr] = 0;
        Read_div_code();
        Read_opmode();
    }
    flags_.Group_read[tab + 1] = 1;
}

void Setup_loop::Read_div_code() {
    if (state_.Div_value[state_.Current_addr] != 0 || slots_.pending()) return;
    const auto reply = read_instrument("03", Read_data(Group_of(Group::Division).start, 1));
    if (!reply || !Reply_ok(*reply, "0302")) return;
    const int code = Reply_register(*reply, 0);
    if (code < Division_codes) {
        fields_.ValDiv = code;
        view_.show_group(Group::Division, fields_);
    }
    Set_division(state_, code);
}

void Setup_loop::Read_opmode() {
    if (slots_.pending()) return;
    const auto reply = read_instrument("03", Read_data(Group_of(Group::OpMode).start, 1));
    if (!reply || !Reply_ok(*reply, "0302")) return;
    const int mode = Reply_register(*reply, 0);
    if (mode >= 3) return;
    fields_.OpMode = mode;
    view_.show_group(Group::OpMode, fields_);
}

void Setup_loop::Read_setpoints() {
    if (slots_.pending()) return;
    const Group_spec& block = Group_of(Group::Setpoints);
    const auto reply = read_instrument("03", Read_data(block.start, block.count));
    if (!reply || !Reply_ok(*reply, "0304")) return;
    Decode_group_reply(Group::Setpoints, *reply, fields_, state_.scaling());
    view_.show_group(Group::Setpoints, fields_);
    flags_.Setpoints_read = true;
}

void Setup_loop::Read_peak() {
    if (slots_.pending()) return;
    const auto reply = read_instrument("03", Read_data(rz::Read_peak));
    if (!reply || !Reply_ok(*reply, "0302")) return;
    view_.set_box(Status_box::Peso, Decode_weight(Reply_register(*reply, 0), state_.scaling()));
}

} // namespace rz
