// Calibration with real loads: the zero command, the full-scale command behind its sample
// weight, and the datasheet countdown that moves the weight on the scale into the dead load
// before a zero calibration.
#include "core/register_map.h"
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "setup/datasheet_rules.h"
#include "setup/field_numbers.h"
#include "setup/setup_loop.h"

namespace rz {

void Setup_loop::queue_single(std::string& slot, int reg, int value) {
    slot = Build_request(state_.Current_addr, "06", Write_single_data(reg, Hex4(value)));
    state_.Write_pending = true;
}

// The question only makes sense with a load on the scale that the dead load can take: a
// negative weight larger than the dead load would leave a negative one.
void Setup_loop::Zero_calibration(const Param_set& values, const Teor_question& ask) {
    if (teor_state_ == 0) {
        const long long weight = Weight_shown(view_.box(Status_box::Peso));
        const double dead_load = Numeric_value(values.Teotara);
        if (weight > 0 || (weight < 0 && dead_load + static_cast<double>(weight) >= 0)) {
            teor_values_ = values;
            switch (ask ? ask() : Teor_answer::Closed) {
            case Teor_answer::Ok:
                teor_state_ = 10;
                break;
            case Teor_answer::No:
                teor_state_ = 1;
                break;
            case Teor_answer::Closed:
                break;
            }
        }
    }
    queue_single(state_.Write_slot1, Command_register, Command_zero_calibration);
}

void Setup_loop::Span_calibration(const std::string& campione) {
    // A sample weight the instrument cannot hold would calibrate the span off by a factor.
    if (state_.scaling().div != 0 && !Fraction_held(campione, state_.scaling().dec)) return;
    state_.Write_slot1 = Build_request(
        state_.Current_addr, "06",
        Write_single_data(Sample_register, Weight_to_reg(campione, state_.scaling())));
    queue_single(state_.Write_slot2, Command_register, Command_span_calibration);
}

// After OK the datasheet block goes out in this pass (replacing the zero command), eight
// passes only count, and the tenth queues the zero command: the instrument has taken the new
// dead load by then.
void Setup_loop::Teor_step() {
    switch (teor_state_) {
    case 0:
        return;
    case 1:
        queue_single(state_.Write_slot1, Command_register, Command_zero_calibration);
        teor_state_ = 0;
        return;
    case 10: {
        Move_weight_to_dead_load(teor_values_, Weight_shown(view_.box(Status_box::Peso)));
        // Shown as what is being written, not as what the instrument holds: until the block
        // is acknowledged its marker stays lit, and the read-back after the acknowledgement
        // shows the instrument's own values. Refused by its checks, the block leaves the zero
        // command in slot 1 and the window shows the group's error; the countdown still ends
        // with a zero command.
        Param_set shown = fields_;
        shown.Capac = teor_values_.Capac;
        shown.Sensib = teor_values_.Sensib;
        shown.Teonet = teor_values_.Teonet;
        shown.Teotara = teor_values_.Teotara;
        view_.show_unsent(Group::Configuration, shown);
        Send_group(Group::Configuration, teor_values_);
        teor_state_ = 9;
        return;
    }
    default:
        --teor_state_;
    }
}

} // namespace rz
