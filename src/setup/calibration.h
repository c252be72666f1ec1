#pragma once
// Calibration with real loads: the zero command, the full-scale command behind its sample
// weight, and the datasheet countdown that moves the weight on the scale into the dead load
// before a zero calibration. It owns the countdown; its requests go into the write slots.

#include <functional>
#include <optional>
#include <string>

#include "bus/write_slots.h"
#include "core/param_set.h"
#include "protocol/conversions.h"

namespace rz {

// The answer of the datasheet question `modteor` after a zero calibration with a load on.
enum class Teor_answer { Ok, No, Closed };

// Whether to calibrate on a weight the instrument does not call stable: true goes on.
using Unstable_question = std::function<bool()>;

// A span taken from no weight at all: the instrument cannot calibrate from it.
bool Sample_weight_missing(const std::string& campione);
// Why the sample weight cannot go out as the span's first step; None when it can. It is
// judged by the divisions it would be written as: 0.01 on a step of 0.05 is no division, so
// no sample weight at all; and nothing is encoded with a division not known.
Param_fault Sample_weight_fault(const std::string& campione, Scaling scaling);

class Calibration {
public:
    using Teor_question = std::function<Teor_answer()>;

    explicit Calibration(Write_slots& write_slots) : slots_(write_slots) {}

    // The zero command. `values` are the window's fields when the button was pressed; the
    // question is asked only with a load on the scale (`weight_shown`, in display units) and
    // no countdown running.
    void zero(int address, long long weight_shown, const Param_set& values,
              const Teor_question& ask);
    // The sample weight and the span command behind it; nothing (false) when the sample
    // weight has a fault (Sample_weight_fault).
    bool span(int address, Scaling scaling, const std::string& campione);
    // One pass of the countdown: the datasheet block to write in this pass, if it is due.
    std::optional<Param_set> step(int address, long long weight_shown);

    // 10 answered OK, 9 to 2 waiting, 1 zero command due, 0 idle.
    int Teor_state() const { return teor_state_; }
    // The countdown is dropped: no zero command follows.
    void abandon() { teor_state_ = 0; }

    void queue_zero(int address);

private:
    Write_slots& slots_;
    int teor_state_ = 0;
    // The fields the zero button was pressed with.
    Param_set teor_values_;
};

} // namespace rz
