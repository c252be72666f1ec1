#pragma once
// The setup window's loop: one pass runs the fixed sequence of reads and served requests for
// the instrument at Current_addr. It is plain C++ on a Link and a Setup_view, stepped pass by
// pass by the tests and run by the exchange thread in the program. The window's thread never
// touches the loop's state: its handlers post requests, which the loop takes between steps,
// where the old window let its handlers run.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bus/config_reads.h"
#include "bus/file_flow_loop.h"
#include "bus/group_frames.h"
#include "bus/write_journal.h"
#include "bus/write_slots.h"
#include "core/language.h"
#include "core/param_set.h"
#include "core/shared_state.h"
#include "link/link.h"
#include "settings/prog_settings.h"
#include "setup/calibration.h"
#include "setup/output_tests.h"
#include "setup/setup_flags.h"
#include "setup/setup_view.h"

namespace rz {

// The answers of the leave dialog `DialogA`, as its callback returns them. Anything else
// counts as the dialog closed without an answer, which stores the parameters as OK does.
inline constexpr int Leave_closed = 0;
inline constexpr int Leave_ok = 1;
inline constexpr int Leave_no_reset = 2;
// The user took the leave back: the window stays and no command goes out.
inline constexpr int Leave_cancel = 3;

// The answer when the window is closed during a zero calibration's countdown: wait for the
// zero command and leave then, or drop the calibration and leave without storing any of it.
enum class Calibration_leave { Wait, Abandon };

class Setup_loop : public File_flow_loop {
public:
    using Request = std::function<void(Setup_loop&)>;
    // A step that later work fills in (files).
    using Step = std::function<void(Setup_loop&)>;
    // Questions a step asks the user and waits for, as the old modal dialogs held the loop.
    using Teor_question = Calibration::Teor_question;
    using Leave_question = std::function<int()>;
    using Calibration_leave_question = std::function<Calibration_leave()>;

    Setup_loop(Shared_state& state, Link& link, Setup_view& view, Prog_settings settings);

    // Every write from now on goes into this journal; none (the default): no journal.
    void set_journal(Journal_sink* sink) { journal_.set_sink(sink); }

    // One pass in the fixed order; the number of requests that went out on the line.
    int run_pass();

    // Any thread: runs `request` on the loop's thread before its next step, and calls the
    // wake hook, so a thread asleep for want of work serves it.
    void post(Request request);
    void set_wake(std::function<void()> wake);
    // Requests posted and not served yet. Any thread.
    bool has_requests() const;
    // The window is going away: the pass in progress ends at its next step. Any thread.
    void request_stop();
    bool stop_requested() const;

    // Handlers' work, as the loop runs it.
    void Enter_setup_mode();
    void Leave_setup_mode();
    void Tab_changed(int left, int shown);
    void Choose_weight(int mode);

    // Steps of a pass (each decides for itself whether it has anything to do).
    void Read_div_code();
    void Read_version();
    void Read_live();
    void Read_inputs();
    void Read_setpoints();
    void Read_tab_group();
    void Read_opmode();
    void Read_peak();
    void Check_link();
    void Read_outputs();
    void Reenable_menu();
    void Queue_end_test(bool relays_off = false);
    void Read_all_groups();
    void Serve_slot1();
    void Serve_slot2();

    // Writing a group (the Send buttons and the setup-file load): its requests into the
    // slots for Serve_slot1 and Serve_slot2. False, with nothing queued, when the group fails
    // its checks, or when the analog block needs the instrument's trims and they cannot be
    // read.
    bool Send_group(Group group, const Param_set& values);

    // Calibration. `values` are the window's fields when the button was pressed; the question
    // is asked only with a load on the scale and no datasheet countdown running. With
    // `ask_unstable`, a weight the last status read did not call stable is asked about first,
    // and a No calibrates nothing. The span is refused (false) when the sample weight is missing
    // or has decimals the instrument cannot hold.
    void Zero_calibration(const Param_set& values, const Teor_question& ask,
                          const Unstable_question& ask_unstable = {});
    bool Span_calibration(const std::string& campione, const Unstable_question& ask_unstable = {});
    void Teor_step();

    // Output tests and the analog adjustment. A start is refused while the other test runs;
    // levels and relay states only go out while their test runs; levels are 0 to 100 per
    // cent, trims 0 to 64000.
    bool Start_relay_test(bool output1_on, bool output2_on);
    bool Set_relays(bool output1_on, bool output2_on);
    void End_relay_test();
    bool Start_analog_test();
    bool Set_analog_level(int percent);
    void End_analog_test();
    bool Adjust_analog(Analog_row row, int count);

    // Leaving the window: ends any mode, asks, tells the instrument to store or restore, and
    // finishes the loop. Nothing goes out while offline. Taken back, the loop goes on with
    // nothing queued and no test running.
    // During a zero calibration's countdown the user is asked first: Wait leaves once the
    // zero command was acknowledged or given up, asking `ask_choice` then; Abandon ends the
    // countdown and restarts the instrument from what it stored, so that no part of the
    // calibration is kept. Unasked, the loop waits.
    void Leave_setup(const Leave_question& ask_choice,
                     const Calibration_leave_question& ask_calibration = {});
    // A leave waits for the calibration under way.
    bool leave_waiting() const { return leave_after_calibration_ != nullptr; }
    bool finished() const { return finished_; }

    // Memory reset: true when the typed code is the access code; the reset goes out from the
    // next online pass.
    bool Grant_memory_reset(const std::string& code);
    void Queue_memory_reset();

    Step File_step;

    // The window is going or the loop has finished: steps that run long stop early.
    bool halted() const override { return finished_ || stop_requested(); }

    // The setup-file flows' view of the loop (file_flow_steps.cpp).
    int take_file_request() override;
    bool offline() const override;
    bool read_all_groups() override;
    bool wait_for_division(int reads) override;
    bool write_group(Group group, const Param_set& values) override;

    bool Fl_setup() const { return fl_setup_; }
    int current_tab() const { return tab_; }
    // The fields as the loop last decoded them from the instrument.
    const Param_set& fields() const { return fields_; }
    const Shared_state& state() const { return state_; }
    Setup_view& view() { return view_; }

    // The loop's parts and flags, for the loop's thread (and the tests that step it): the
    // window keeps its own panels and marks and does not read these.
    Setup_flags& flags() { return flags_; }
    const Setup_flags& flags() const { return flags_; }
    Write_slots& write_slots() { return slots_; }
    const Calibration& calibration() const { return calibration_; }
    const Output_tests& output_tests() const { return tests_; }

    // One read from the instrument at Current_addr (status, registers, inputs, outputs): the
    // reply, or no value when the request could not be sent.
    std::optional<std::string> read_instrument(std::string_view function, std::string_view data);

private:
    // read_instrument as the shared configuration reads take it.
    Register_read reader();
    void serve_requests();
    void queue_frames(const Group_frames& frames);
    std::optional<Analog_offsets> read_offsets();
    void send_at_once(const std::string& request);
    std::optional<std::string> send_slot(const std::string& request);
    Scaling send_scaling() const;
    void forget_slots();
    void take_ack(const Slot_ack& ack);
    void report_command(const Slot_ack& ack);
    void acknowledge_group(const Group_spec& group, std::optional<int> moved_to);
    void count_failure();
    int address() const { return state_.Current_addr; }
    long long weight_shown() const;
    bool calibrate_now(const Unstable_question& ask_unstable) const;
    Language language() const { return settings_.language(); }

    Shared_state& state_;
    Link& link_;
    Setup_view& view_;
    const Prog_settings settings_;
    bool fl_setup_ = false;
    int tab_ = 0;
    // The last live weights in display units and the stable flag, as the window kept them.
    long ne_ = 0;
    long lo_ = 0;
    bool stabile_ = false;
    // The last status read said stable, with no error state: false after a failed read too.
    bool stable_now_ = false;
    Param_set fields_;
    int exchanges_ = 0;
    Setup_flags flags_;
    Write_slots slots_;
    Write_journal journal_{nullptr, QStringLiteral("setup window")};
    Calibration calibration_{slots_};
    Output_tests tests_{slots_};
    std::string reset_code_;
    bool finished_ = false;
    // The leave question asked once the calibration under way is done.
    Leave_question leave_after_calibration_;
    void leave_when_calibrated();
    void end_setup(int command);

    mutable std::mutex requests_mutex_;
    std::vector<Request> requests_;
    std::function<void()> wake_;
    bool stop_ = false;
};

} // namespace rz
