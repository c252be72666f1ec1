#include "setup/calibration.h"

#include <cmath>

#include "bus/group_frames.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/datasheet_rules.h"
#include "setup/field_numbers.h"

namespace rz {

void Calibration::queue_zero(int address) {
    slots_.put(Write_unit{Single_write_frame(address, Command_register, Command_zero_calibration)});
}

// The question only makes sense with a load on the scale that the dead load can take: a
// negative weight larger than the dead load would leave a negative one.
void Calibration::zero(int address, long long weight_shown, const Param_set& values,
                       const Teor_question& ask) {
    if (teor_state_ == 0) {
        const double dead_load = Numeric_value(values.Teotara);
        if (weight_shown > 0 ||
            (weight_shown < 0 && dead_load + static_cast<double>(weight_shown) >= 0)) {
            teor_values_ = values;
            switch (ask ? ask() : Teor_answer::Closed) {
            case Teor_answer::Ok:
                // The zero command waits for the new dead load: the countdown sends it.
                teor_state_ = 10;
                return;
            case Teor_answer::No:
                teor_state_ = 1;
                break;
            case Teor_answer::Closed:
                break;
            }
        }
    }
    queue_zero(address);
}

bool Sample_weight_missing(const std::string& campione) {
    return Numeric_value(campione) <= 0;
}

Param_fault Sample_weight_fault(const std::string& campione, Scaling scaling) {
    if (Sample_weight_missing(campione)) return Param_fault::Sample_weight_missing;
    if (scaling.div == 0) return Param_fault::Division_unread;
    // A sample weight the instrument cannot hold would calibrate the span off by a factor.
    if (!Fraction_held(campione, scaling.dec)) return Param_fault::Fraction_not_held;
    const double divisions = std::nearbyint(Weight_divisions(campione, scaling));
    if (divisions < 1) return Param_fault::Sample_weight_missing;
    if (divisions > 65535) return Param_fault::Weight_out_of_register;
    return Param_fault::None;
}

// The sample weight and its span command are one unit: the command goes only once the
// weight was acknowledged.
bool Calibration::span(int address, Scaling scaling, const std::string& campione) {
    if (Sample_weight_fault(campione, scaling) != Param_fault::None) return false;
    slots_.put(Write_unit{
        Build_request(address, "06",
                      Write_single_data(Sample_register, Weight_to_reg(campione, scaling))),
        Single_write_frame(address, Command_register, Command_span_calibration)});
    return true;
}

// After OK the datasheet block goes out in this pass, eight
// passes only count, and the tenth queues the zero command: the instrument has taken the new
// dead load by then.
std::optional<Param_set> Calibration::step(int address, long long weight_shown) {
    switch (teor_state_) {
    case 0:
        return std::nullopt;
    case 1:
        queue_zero(address);
        teor_state_ = 0;
        return std::nullopt;
    case 10:
        Move_weight_to_dead_load(teor_values_, weight_shown);
        teor_state_ = 9;
        return teor_values_;
    default:
        --teor_state_;
        return std::nullopt;
    }
}

} // namespace rz
