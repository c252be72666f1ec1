/*
 * Polls the bus one pass at a time. For each ticked address it reads the division once with
 * function 03, then the status with 07, then the weight with 04. Every exchange goes through
 * exchange(), which counts it for the pass and records it in the line statistics. A failed poll
 * raises the address's count in the shared state, and any good reply clears it; at the end of a
 * pass, Show_errors puts the error mark on each ticked address whose count has reached the
 * threshold. The setup and stop requests are atomics set from another thread and checked between
 * addresses. Enter_setup takes a setup request, empties the line, clears the counts and calls the
 * handover.
 */
#include "polling_cycle.h"

#include "core/division.h"
#include "core/live_texts.h"
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "protocol/reply_judgement.h"

namespace rz {

namespace {
// A count of 100 or more is set back to 10 in Show_errors, so it stays at the threshold and the
// mark remains.
constexpr int Error_threshold = 10;
constexpr int Error_ceiling = 100;
} // namespace

Polling_cycle::Polling_cycle(Shared_state& state, Link& link, Monitor_view& view,
                             Prog_settings settings, std::string error_mark)
    : state_(state), link_(link), view_(view), settings_(std::move(settings)),
      error_mark_(std::move(error_mark)) {}

void Polling_cycle::Load_enabled(const std::array<bool, Bus_size>& enabled) {
    for (int address = 1; address <= Bus_size; ++address) {
        // Zeroing the division makes each address ask for it again before its first weight read.
        view_.set_ticked(address, enabled[address - 1]);
        state_.Fail_count[address] = 0;
        state_.Div_value[address] = 0;
        state_.Dec_count[address] = 0;
    }
}

void Polling_cycle::Empty_line() {
    // Whatever reply arrives within the monitor timeout is received and dropped.
    link_.receive_reply(settings_.Monitor_timeout);
}

void Polling_cycle::Forget_divisions() {
    state_.Div_value.fill(0);
    state_.Dec_count.fill(0);
}

void Polling_cycle::request_setup(int address) {
    // The address is stored before the flag is raised, so Enter_setup, which reads the flag first,
    // always finds the address that goes with it.
    requested_addr_ = address;
    flag_cambio_maschera = true;
}

std::optional<std::string> Polling_cycle::exchange(int address, const char* function,
                                                   const char* data) {
    const std::string request = Build_request(address, function, data);
    auto reply = Exchange(link_, request, settings_.Monitor_timeout);
    // A request that could not go out returns no reply. It is counted neither in the pass's
    // exchanges nor in the statistics.
    if (!reply) return reply;
    ++exchanges_;
    statistics_.record(address, Judge_reply(request, *reply), link_.reply_time());
    return reply;
}

void Polling_cycle::count_failure(int address) {
    auto& count = state_.Fail_count[address];
    // Stops at 255 instead of growing further.
    if (count < 255) ++count;
}

void Polling_cycle::Read_division(int address) {
    // If the read fails, the division stays 0, so the next pass asks again and Read_weight counts
    // a failure meanwhile.
    if (state_.Div_value[address] != 0 || flag_cambio_maschera) return;
    const auto reply = exchange(address, "03", "10500001");
    if (!reply || !Reply_ok(*reply, "0302")) return;
    const Scaling scaling = Division_scaling(Reply_register(*reply, 0));
    state_.Div_value[address] = static_cast<std::uint8_t>(scaling.div);
    state_.Dec_count[address] = static_cast<std::uint8_t>(scaling.dec);
}

void Polling_cycle::Read_weight(int address) {
    if (flag_cambio_maschera) return;
    // Without a division the weight cannot be shown, so this counts as a failed poll and nothing
    // is sent.
    if (state_.Div_value[address] == 0) return count_failure(address);

    // A request that could not go out (the port is gone) is a failed poll like any other:
    // otherwise the last weight would stay on screen for good and look live.
    auto reply = exchange(address, "07", "");
    if (!reply || !Reply_ok(*reply, "07")) return count_failure(address);
    const int status = Reply_status_byte(*reply);
    state_.Status_byte = status;
    // A non-empty status text replaces the weight and counts as a good poll; the weight itself is
    // not asked for.
    if (const std::string text = Status_text(status); !text.empty()) {
        state_.Fail_count[address] = 0;
        view_.set_weight_text(address, text);
        return;
    }

    reply = exchange(address, "04", "00000001");
    if (!reply || !Reply_ok(*reply, "0402")) return count_failure(address);
    state_.Fail_count[address] = 0;
    // The division and decimal count read earlier for this address format the register, together
    // with the low bit of the status byte.
    view_.set_weight_text(address, Weight_text(Reply_register(*reply, 0), state_.Div_value[address],
                                               state_.Dec_count[address], status & 0x01));
}

bool Polling_cycle::Enter_setup() {
    if (!flag_cambio_maschera) return false;
    flag_cambio_maschera = false;
    state_.Current_addr = requested_addr_;
    // A reply still on the line is drained before the setup window takes over.
    link_.receive_reply(settings_.Monitor_timeout);
    for (int address = 1; address <= Bus_size; ++address)
        state_.Fail_count[address] = 0;
    if (handover_) handover_(state_.Current_addr);
    return true;
}

void Polling_cycle::Show_errors() {
    for (int address = 1; address <= Bus_size; ++address) {
        if (!view_.is_ticked(address)) continue;
        auto& count = state_.Fail_count[address];
        if (count >= Error_ceiling) count = Error_threshold;
        if (count >= Error_threshold) view_.set_weight_text(address, error_mark_);
    }
}

Pass_result Polling_cycle::run_pass() {
    exchanges_ = 0;
    if (reset_statistics_.exchange(false)) statistics_.reset();
    Pass_result result;
    int ticked = 0;
    for (int address = 1; address <= Bus_size; ++address)
        ticked += view_.is_ticked(address);

    for (int address = 1; address <= Bus_size; ++address) {
        // Checked before each address, so a request from the window's thread cuts the pass short
        // between two addresses.
        if (flag_cambio_maschera || stop_requested_) break;
        if (view_.is_ticked(address)) {
            state_.Current_addr = address;
            // The pause comes only when more than one address is ticked, the delay is positive and
            // a pause function was given.
            if (ticked > 1 && settings_.Bus_delay > 0 && pause_) pause_(settings_.Bus_delay);
            Read_division(address);
            Read_weight(address);
            if (Enter_setup()) {
                result.setup_entered = true;
                break;
            }
        }
    }
    // A request made during the last wait of the pass is served before anything else.
    if (!result.setup_entered && !stop_requested_) result.setup_entered = Enter_setup();
    // Errors are shown only for a pass that ran to its end.
    if (!result.setup_entered && !stop_requested_) Show_errors();
    result.exchanges = exchanges_;
    result.stopped = stop_requested_;
    return result;
}

} // namespace rz
