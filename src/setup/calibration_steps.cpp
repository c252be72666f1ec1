// The calibration buttons and the datasheet countdown, as the loop runs them.
#include "setup/field_numbers.h"
#include "setup/setup_loop.h"

namespace rz {

long long Setup_loop::weight_shown() const {
    return Weight_shown(view_.box(Status_box::Peso));
}

// Asked once per press: a calibration on a moving weight would store wherever it swung to.
bool Setup_loop::calibrate_now(const Unstable_question& ask_unstable) const {
    return stable_now_ || !ask_unstable || ask_unstable();
}

void Setup_loop::Zero_calibration(const Param_set& values, const Teor_question& ask,
                                  const Unstable_question& ask_unstable) {
    if (!calibrate_now(ask_unstable)) return;
    calibration_.zero(address(), weight_shown(), values, ask);
}

// A sample weight that cannot go out is refused before the question, and said so: there is
// nothing to calibrate with.
bool Setup_loop::Span_calibration(const std::string& campione,
                                  const Unstable_question& ask_unstable) {
    if (const Param_fault fault = Sample_weight_fault(campione, state_.scaling());
        fault != Param_fault::None) {
        view_.span_refused(fault);
        return false;
    }
    if (!calibrate_now(ask_unstable)) return true;
    if (calibration_.span(address(), send_scaling(), campione)) return true;
    view_.command_ended(Command_outcome::Span_refused, 0);
    return false;
}

void Setup_loop::Teor_step() {
    if (calibration_.Teor_state() == 0) return;
    const std::optional<Param_set> datasheet = calibration_.step(address(), weight_shown());
    if (!datasheet) return;
    // Shown as what is being written, not as what the instrument holds: until the block is
    // acknowledged its marker stays lit, and the read-back after the acknowledgement shows
    // the instrument's own values. Refused by its checks, the block gives way to the zero
    // command of the press and the window shows the group's error; the countdown still ends
    // with a zero command.
    Param_set shown = fields_;
    shown.Capac = datasheet->Capac;
    shown.Sensib = datasheet->Sensib;
    shown.Teonet = datasheet->Teonet;
    shown.Teotara = datasheet->Teotara;
    view_.show_unsent(Group::Configuration, shown);
    if (!Send_group(Group::Configuration, *datasheet)) calibration_.queue_zero(address());
}

} // namespace rz
