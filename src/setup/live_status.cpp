// The setup window's live status: version, weight, points and signal, inputs, outputs and
// lamps of the instrument at Current_addr, refreshed every online pass.
#include "core/live_texts.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "setup/setup_loop.h"

namespace rz {

// Until the box holds a version that is not 0 ("", "0", "0.0" and "ERR" all read as 0).
void Setup_loop::Read_version() {
    if (Numeric_value(view_.box(Status_box::Versione)) != 0 || slots_.pending()) return;
    const auto reply = read_instrument("04", Read_data(rz::Read_version));
    if (!reply || !Reply_ok(*reply, "0402")) return;
    view_.set_box(Status_box::Versione, Version_text(Reply_register(*reply, 0)));
}

void Setup_loop::Read_live() {
    const int address = state_.Current_addr;
    if (state_.Div_value[address] == 0) return count_failure();
    if (slots_.pending()) return;

    // A request that cannot go out (the port is gone) is a failed read like a lost reply.
    const auto status_reply = read_instrument("07", "");
    stable_now_ = false;
    if (!status_reply || !Reply_ok(*status_reply, "07")) return count_failure();
    const int status = Reply_status_byte(*status_reply);
    state_.Status_byte = status;
    const std::string state_text = Status_text(status);
    stable_now_ = state_text.empty() && (status & 0x04) != 0;
    const bool weight_mode = flags_.Weight_mode == 1 || flags_.Weight_mode == 2;
    if (state_text.empty()) {
        stabile_ = (status & 0x04) != 0;
    } else if (weight_mode) {
        state_.Fail_count[address] = 0;
        view_.set_box(Status_box::Peso, state_text);
    }

    const auto reply = read_instrument("04", Read_data(Read_live_weights));
    if (!reply || !Reply_ok(*reply, "040A")) return count_failure();
    state_.Fail_count[address] = 0;
    flags_.Restart_pending = false;

    if (state_text.empty()) {
        const int div = state_.Div_value[address];
        ne_ = static_cast<long>(Reply_register(*reply, Live_net)) * div;
        lo_ = static_cast<long>(Reply_register(*reply, Live_gross)) * div;
        const int dec = state_.Dec_count[address];
        if (flags_.Weight_mode == 1)
            view_.set_box(Status_box::Peso,
                          Weight_text(Reply_register(*reply, Live_net), div, dec, status & 0x01));
        else if (flags_.Weight_mode == 2)
            view_.set_box(Status_box::Peso,
                          Weight_text(Reply_register(*reply, Live_gross), div, dec, status & 0x02));
    }
    view_.set_box(Status_box::Punti, Points_text(Reply_register(*reply, Live_counts),
                                                 Reply_register(*reply, Live_counts + 1)));
    view_.set_box(Status_box::MilliV,
                  Signal_text(Reply_register(*reply, Live_signal), status & 0x08));
}

// A failed input read does not count against the instrument.
void Setup_loop::Read_inputs() {
    if (slots_.pending()) return;
    const auto reply = read_instrument("02", Read_data(rz::Read_inputs));
    if (!reply || !Reply_ok(*reply, "0201")) return;
    const int bits = Reply_data_byte(*reply);
    view_.set_box(Status_box::Ingresso1, bits & 0x01 ? "1" : "0");
    view_.set_box(Status_box::Ingresso2, bits & 0x02 ? "1" : "0");
}

// The instrument's reply to this read is taken without its LRC.
void Setup_loop::Read_outputs() {
    if (slots_.pending()) return;
    const auto reply = read_instrument("01", Read_data(rz::Read_outputs));
    if (reply && Reply_ok(*reply, "0101", Lrc_check::Skipped)) {
        const int coils = static_cast<int>(Hex_value(reply->substr(8, 1)));
        view_.set_lamp(Lamp::Output2, coils & 0x02);
        view_.set_lamp(Lamp::Output1, coils & 0x01);
        view_.set_lamp(Lamp::Stable, stabile_);
    }
    view_.set_lamp(Lamp::Net, flags_.Weight_mode == 1);
}

} // namespace rz
