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
    return calibration_.span(address(), state_.scaling(), campione);
}

void Setup_loop::Teor_step() {
    if (calibration_.Teor_state() == 0) return;
    const std::optional<Param_set> datasheet = calibration_.step(address(), weight_shown());
    if (!datasheet) return;
    // Shown as what is being written, not as what the instrument holds: until the block is
    // acknowledged its marker stays lit, and the read-back after the acknowledgement shows
    // the instrument's own values. Refused by its checks, the block leaves the zero command
    // in slot 1 and the window shows the group's error; the countdown still ends with a zero
    // command.
    Param_set shown = fields_;
    shown.Capac = datasheet->Capac;
    shown.Sensib = datasheet->Sensib;
    shown.Teonet = datasheet->Teonet;
    shown.Teotara = datasheet->Teotara;
    view_.show_unsent(Group::Configuration, shown);
    Send_group(Group::Configuration, *datasheet);
}

} // namespace rz
