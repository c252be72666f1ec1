// What a served slot tells the status line about the commands, sequences and test writes
// that are no group's: every one ends with its outcome said, a give-up with what it took along.
#include <optional>

#include "core/register_map.h"
#include "protocol/codec.h"
#include "setup/setup_loop.h"

namespace rz {

namespace {

struct Written {
    std::string key; // function and register, "060800"
    int value = -1;  // the single register's value; -1 for a block
};

Written Written_of(const std::string& request) {
    if (request.size() < 9) return {};
    Written written{request.substr(3, 6)};
    if (written.key.compare(0, 2, "06") == 0 && request.size() >= 13)
        written.value = static_cast<int>(Hex_value(std::string_view(request).substr(9, 4)));
    return written;
}

std::optional<Command_outcome> Acknowledged(const Written& w) {
    if (w.key == "060800" && w.value == Command_zero_calibration) return Command_outcome::Zero_done;
    if (w.key == "060800" && w.value == Command_span_calibration) return Command_outcome::Span_done;
    if (w.key == "100800") return Command_outcome::Memory_reset_done;
    if (w.key == "064003" || w.key == "064004") return Command_outcome::Trim_written;
    return std::nullopt;
}

std::optional<Command_outcome> Given_up(const Written& w) {
    using O = Command_outcome;
    if (w.key == "060801") return O::Sample_given_up;
    if (w.key == "060800" && w.value == Command_zero_calibration) return O::Zero_given_up;
    if (w.key == "060800" && w.value == Command_span_calibration) return O::Span_given_up;
    if (w.key == "100800") return O::Memory_reset_given_up;
    if (w.key == "060802") {
        if (w.value == Test_end) return O::End_given_up;
        if (w.value == Test_analog_zero || w.value == Test_analog_span)
            return O::Adjust_mode_given_up;
        return O::Test_mode_given_up;
    }
    if (w.key == "064003" || w.key == "064004") return O::Trim_given_up;
    if (w.key == "0F0000" || w.key == "060803") return O::Output_given_up;
    return std::nullopt;
}

} // namespace

// A group's own outcome is told by the group's marker and its texts.
void Setup_loop::report_command(const Slot_ack& ack) {
    if (ack.group || ack.request.empty()) return;
    if (ack.kind != Slot_ack::Kind::Given_up) {
        if (const auto outcome = Acknowledged(Written_of(ack.request)))
            view_.command_ended(*outcome, 0);
        return;
    }
    if (ack.mode_lost) return view_.command_ended(Command_outcome::Mode_not_in_force, 0);
    if (const auto outcome = Given_up(Written_of(ack.request)))
        view_.command_ended(*outcome, ack.exception_code);
}

} // namespace rz
