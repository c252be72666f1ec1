// Leaving the setup window. Unlike every other request this one talks to the instrument
// itself, between two exchanges of the loop: the end of any mode (twice, in case the first
// was lost), the user's choice, then store or restore. No reply is examined: nothing the
// instrument answers, or fails to answer, keeps the window open.
#include "bus/group_frames.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"

namespace rz {

namespace {

// A write of the command register, as its acknowledgement starts.
constexpr std::string_view Command_ack_key = "060800";

} // namespace

void Setup_loop::send_at_once(const std::string& request) {
    const std::optional<std::string> reply = Exchange(link_, request, settings_.Setup_timeout);
    if (reply) ++exchanges_;
    journal_.sent_once(request, reply);
}

// A write dropped unacknowledged may have been carried out all the same: a division it may
// have changed is read again before any weight is encoded with it.
void Setup_loop::forget_slots() {
    if (send_scaling().div == 0) {
        state_.Div_value[address()] = 0;
        state_.Dec_count[address()] = 0;
    }
    slots_.clear();
}

void Setup_loop::Leave_setup(const Leave_question& ask_choice,
                             const Calibration_leave_question& ask_calibration) {
    if (!flags_.Offline_edit && calibration_.Teor_state() != 0) {
        const Calibration_leave answer =
            ask_calibration ? ask_calibration() : Calibration_leave::Wait;
        if (answer == Calibration_leave::Wait) {
            leave_after_calibration_ = ask_choice ? ask_choice : [] { return Leave_closed; };
            return;
        }
        calibration_.abandon();
        forget_slots();
        tests_.ended();
        for (int attempt = 0; attempt < 2; ++attempt)
            send_at_once(End_test_frame(address()));
        return end_setup(Command_restart);
    }
    if (!flags_.Offline_edit) {
        // Whatever still waits in the slots is never sent: the end of mode goes instead.
        forget_slots();
        tests_.ended();
        for (int attempt = 0; attempt < 2; ++attempt)
            send_at_once(End_test_frame(address()));
        flags_.Exit_save = true;
        flags_.Exit_reset = true;
        const int answer = ask_choice ? ask_choice() : Leave_closed;
        if (answer == Leave_cancel) {
            // The end of mode went out already: nothing behind it may follow a test that ended.
            flags_.Exit_save = false;
            flags_.Exit_reset = false;
            forget_slots();
            // As the end of mode's acknowledgement would: the menu a test held comes back.
            if (!fl_setup_) flags_.Menu_reenable = true;
            return;
        }
        if (answer == Leave_ok) flags_.Exit_reset = false;
        if (answer == Leave_no_reset) flags_.Exit_save = false;
        return end_setup(flags_.Exit_save ? Command_store : Command_restart);
    }
    flags_.Exit_save = false;
    flags_.Exit_reset = false;
    finished_ = true;
}

// The zero command of the countdown went out (acknowledged or given up): the leave asked
// meanwhile goes on.
void Setup_loop::leave_when_calibrated() {
    if (!leave_after_calibration_ || calibration_.Teor_state() != 0 ||
        slots_.holds(Command_ack_key))
        return;
    const Leave_question ask = std::move(leave_after_calibration_);
    leave_after_calibration_ = nullptr;
    Leave_setup(ask);
}

// Store or restore, and the loop ends: nothing queued while the window was open may go out.
void Setup_loop::end_setup(int command) {
    send_at_once(Build_request(state_.Current_addr, "06",
                               Write_single_data(Command_register, Hex4(command))));
    if (command == Command_restart) flags_.Restart_pending = true;
    slots_.clear();
    flags_.Exit_save = false;
    flags_.Exit_reset = false;
    finished_ = true;
}

} // namespace rz
