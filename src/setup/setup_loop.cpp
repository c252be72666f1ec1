#include "setup_loop.h"

#include "bus/config_reads.h"
#include "protocol/codec.h"

namespace rz {

Setup_loop::Setup_loop(Shared_state& state, Link& link, Setup_view& view, Prog_settings settings)
    : state_(state), link_(link), view_(view), settings_(std::move(settings)),
      fields_(Initial_param_set(state.Current_addr)) {
    journal_.watch(slots_);
}

void Setup_loop::post(Request request) {
    std::function<void()> wake;
    {
        std::lock_guard lock(requests_mutex_);
        requests_.push_back(std::move(request));
        wake = wake_;
    }
    if (wake) wake();
}

void Setup_loop::set_wake(std::function<void()> wake) {
    std::lock_guard lock(requests_mutex_);
    wake_ = std::move(wake);
}

bool Setup_loop::has_requests() const {
    std::lock_guard lock(requests_mutex_);
    return !requests_.empty();
}

void Setup_loop::request_stop() {
    std::lock_guard lock(requests_mutex_);
    stop_ = true;
}

bool Setup_loop::stop_requested() const {
    std::lock_guard lock(requests_mutex_);
    return stop_;
}

// What the window's handlers asked since the last step, in the order they asked it.
void Setup_loop::serve_requests() {
    std::vector<Request> requests;
    {
        std::lock_guard lock(requests_mutex_);
        requests.swap(requests_);
    }
    for (Request& request : requests) {
        // Whatever the window asked after leaving has no window left to serve.
        if (finished_) return;
        request(*this);
    }
}

std::optional<std::string> Setup_loop::read_instrument(std::string_view function,
                                                       std::string_view data) {
    const std::string request = Build_request(state_.Current_addr, function, data);
    auto reply = Exchange(link_, request, settings_.Setup_timeout);
    if (reply) ++exchanges_;
    if (reply) journal_.note_read(request, *reply);
    return reply;
}

int Setup_loop::run_pass() {
    exchanges_ = 0;
    serve_requests();
    if (flags_.Offline_edit) {
        view_.set_box(Status_box::Peso, " Edit ");
    } else {
        using Member = void (Setup_loop::*)();
        static constexpr Member Reads[] = {&Setup_loop::Read_div_code, &Setup_loop::Read_version,
                                           &Setup_loop::Read_live, &Setup_loop::Read_inputs};
        for (Member step : Reads) {
            if (halted()) return exchanges_;
            (this->*step)();
            serve_requests();
        }
        if (halted()) return exchanges_;
        if (!flags_.Setpoints_read) Read_setpoints();
        if (fl_setup_) Read_tab_group();
        if (flags_.Weight_mode > 2) Read_peak();
        if (halted()) return exchanges_;
        Check_link();
        Read_outputs();
        Reenable_menu();
        serve_requests();
        if (halted()) return exchanges_;
        Queue_memory_reset();
        Teor_step();
        if (halted()) return exchanges_;
        Serve_slot1();
        Serve_slot2();
        leave_when_calibrated();
    }
    if (File_step && !halted()) File_step(*this);
    return exchanges_;
}

void Setup_loop::count_failure() {
    auto& count = state_.Fail_count[state_.Current_addr];
    if (count < 255) ++count;
}

void Setup_loop::Check_link() {
    const int address = state_.Current_addr;
    if (flags_.Restart_pending) {
        view_.set_box(Status_box::Peso, "RESET");
        state_.Div_value[address] = 0;
        state_.Dec_count[address] = 0;
        flags_.Setpoints_read = false;
        return;
    }
    auto& count = state_.Fail_count[address];
    if (count >= 100) count = 3;
    if (count < 3) return;
    view_.set_box(Status_box::Peso, language() == Language::English ? "ERROR" : "ERRORE");
    view_.set_box(Status_box::Versione, "ERR");
    state_.Div_value[address] = 0;
    Read_div_code();
    Read_version();
}

void Setup_loop::Reenable_menu() {
    if (!flags_.Menu_reenable) return;
    flags_.Menu_reenable = false;
    view_.enable_file_menu();
}

// Ends whatever test or adjustment runs on the instrument, so none counts as running any
// more: the next trim press enters its adjustment mode again first. The relay test's outputs
// go OFF behind its end, in the same unit.
void Setup_loop::Queue_end_test(bool relays_off) {
    slots_.put(Write_unit{End_test_frame(address()),
                          relays_off ? Output_tests::relays_off_frame(address()) : std::string()});
    tests_.ended();
}

// Each tab that has a block, one after the other, until it reads or has been tried five
// times. The configuration tab counts too: a file saved without it would hold stale values.
void Setup_loop::Read_all_groups() {
    for (int entry = 1; entry <= 6; ++entry)
        flags_.Group_read[entry] = 0;
    int selected = -1;
    flags_.Read_all_ok = Read_every_tab([this, &selected](int tab) {
        if (tab != selected) {
            selected = tab;
            tab_ = tab;
            view_.select_tab(tab);
        }
        slots_.release();
        Read_tab_group();
        return flags_.Group_read[tab + 1] != 0;
    });
}

void Setup_loop::Tab_changed(int left, int shown) {
    tab_ = shown;
    if (left == 5) {
        Queue_end_test();
    } else if (left == 6) {
        // The window puts both outputs back to OFF, as the end button does.
        Queue_end_test(tests_.relay_test_running());
    }
}

void Setup_loop::Choose_weight(int mode) {
    flags_.Weight_mode = mode;
}

void Setup_loop::Enter_setup_mode() {
    fl_setup_ = true;
    flags_.Menu_reenable = false;
    tab_ = 0;
    for (int entry = 0; entry <= 6; ++entry)
        flags_.Group_read[entry] = 0;
}

void Setup_loop::Leave_setup_mode() {
    slots_.hold();
    fl_setup_ = false;
    if (!flags_.Offline_edit) {
        // The test panels go back to idle, both outputs OFF, as when the test tab is left.
        Queue_end_test(tests_.relay_test_running());
    }
    tests_.ended();
    flags_.Menu_reenable = true;
}

} // namespace rz
