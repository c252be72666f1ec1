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

#include "core/param_set.h"
#include "core/shared_state.h"
#include "link/link.h"
#include "setup/setup_view.h"

namespace rz {

class Setup_loop {
public:
    using Request = std::function<void(Setup_loop&)>;
    // A step that later work fills in (writes, calibration, memory reset, files).
    using Step = std::function<void(Setup_loop&)>;

    Setup_loop(Shared_state& state, Link& link, Setup_view& view);

    // One pass in the fixed order; the number of requests that went out on the line.
    int run_pass();

    // Any thread: runs `request` on the loop's thread before its next step.
    void post(Request request);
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
    void Queue_end_test();
    void Read_all_groups();
    void Serve_slot1();
    void Serve_slot2();

    // Steps filled in by later work; empty until then.
    Step Queue_memory_reset, Teor_step, File_step;

    bool Fl_setup() const { return fl_setup_; }
    int current_tab() const { return tab_; }
    // The fields as the loop last decoded them from the instrument.
    const Param_set& fields() const { return fields_; }
    Shared_state& state() { return state_; }
    Setup_view& view() { return view_; }

    // One exchange with the instrument at Current_addr; no value when it could not be sent.
    std::optional<std::string> ask(std::string_view function, std::string_view data);

private:
    void serve_requests();
    std::optional<std::string> send_slot(const std::string& request);
    bool count_write_failure();
    void acknowledge_slot1(const std::string& reply);
    void acknowledge_test_mode(const std::string& value);
    void count_failure();
    bool english() const { return state_.settings.english(); }

    Shared_state& state_;
    Link& link_;
    Setup_view& view_;
    bool fl_setup_ = false;
    int tab_ = 0;
    // The last live weights in display units and the stable flag, as the window kept them.
    long ne_ = 0;
    long lo_ = 0;
    bool stabile_ = false;
    Param_set fields_;
    int exchanges_ = 0;

    mutable std::mutex requests_mutex_;
    std::vector<Request> requests_;
    bool stop_ = false;
};

} // namespace rz
