// Reading the configuration: the block of the tab shown, the division code, the operating
// mode, the set-points and the peak. Nothing is read while a write awaits its acknowledgement.
#include "bus/config_reads.h"
#include "core/division.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"

namespace rz {

Register_read Setup_loop::reader() {
    return [this](std::string_view function, std::string_view data) {
        return read_instrument(function, data);
    };
}

// The block decoded is the one asked for, with the tab it was asked for: the user may have
// changed tabs while the reply came, and another tab's block must never fill these fields.
void Setup_loop::Read_tab_group() {
    const int tab = tab_;
    const Group_spec* block = Group_of_tab(tab);
    if (!block || flags_.Group_read[tab + 1] != 0 || slots_.pending()) return;
    if (!Read_group_block(reader(), *block, fields_, state_.scaling())) return;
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
    const std::optional<int> code = Read_one_register(reader(), Group_of(Group::Division).start);
    if (!code) return;
    if (*code < Division_codes) {
        fields_.ValDiv = *code;
        view_.show_group(Group::Division, fields_);
    }
    Set_division(state_, *code);
}

void Setup_loop::Read_opmode() {
    if (slots_.pending()) return;
    const std::optional<int> mode = Read_one_register(reader(), Group_of(Group::OpMode).start);
    if (!mode || *mode >= 3) return;
    fields_.OpMode = *mode;
    view_.show_group(Group::OpMode, fields_);
}

void Setup_loop::Read_setpoints() {
    if (slots_.pending()) return;
    if (!Read_group_block(reader(), Group_of(Group::Setpoints), fields_, state_.scaling())) return;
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
