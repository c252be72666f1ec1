// Serving the two write slots: the request goes out, its acknowledgement decides what the
// window and the read marks do next. A lost or unexpected reply repeats the request on the
// following passes; the sixth failure in a row drops it.
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "setup/setup_loop.h"

namespace rz {

namespace {

// Characters 4 to 9 of a reply: function code and register.
std::string Ack_code(const std::string& reply) {
    return reply.size() >= 9 ? reply.substr(3, 6) : std::string();
}

// An acknowledgement counts only from the instrument the request went to: another one's
// would put the marker out over a write that never reached this one.
bool From_addressee(const std::string& reply, const std::string& request) {
    return reply.size() >= 3 && request.size() >= 3 && reply.compare(1, 2, request, 1, 2) == 0;
}

// Where a frame of the serial block carries the instrument's new address: ":", address,
// "10", start, count and byte count come first (15 characters), then four characters a
// value, the address being the third.
constexpr std::size_t Address_value_at = 23;

// The new address the serial block in slot 2 carries; none when slot 2 holds some other frame
// (a coil frame, a single-register write), which carries no address at that place.
std::optional<int> Written_address(const std::string& slot2) {
    if (slot2.size() < Address_value_at + 4 || slot2.compare(3, 6, "103000") != 0)
        return std::nullopt;
    return static_cast<int>(Hex_value(std::string_view(slot2).substr(Address_value_at, 4)));
}

// The frames that open a sequence: the sample weight before the span command, and the mode
// (or the end of a test) before the value or block that needs it. Only behind one of these
// does slot 2 wait; beside any other write it is its own request.
bool Opens_sequence(const std::string& slot1) {
    return slot1.size() >= 9 &&
           (slot1.compare(3, 6, "060801") == 0 || slot1.compare(3, 6, "060802") == 0);
}

} // namespace

std::optional<std::string> Setup_loop::send_slot(const std::string& request) {
    auto reply = Exchange(link_, request, state_.settings.Setup_timeout);
    if (reply) ++exchanges_;
    return reply;
}

// True when the slot is to be dropped: the failures went past five.
bool Setup_loop::count_write_failure() {
    if (++state_.Write_retries <= 5) return false;
    state_.Write_retries = 0;
    state_.Write_pending = false;
    ++dropped_writes_;
    return true;
}

// A first request given up takes its second with it when that one depended on it; a write of
// its own in slot 2 is still served, and the reads wait for it.
void Setup_loop::drop_slots() {
    if (Opens_sequence(state_.Write_slot1)) state_.Write_slot2.clear();
    state_.Write_slot1.clear();
    if (!state_.Write_slot2.empty()) state_.Write_pending = true;
}

void Setup_loop::Serve_slot1() {
    if (state_.Write_slot1.empty() && state_.Write_slot2.empty()) state_.Write_pending = false;
    if (state_.Write_slot1.empty() || !state_.Write_pending) return;
    const std::string reply = send_slot(state_.Write_slot1).value_or("");
    if (reply.size() <= 9 || !From_addressee(reply, state_.Write_slot1)) {
        if (count_write_failure()) drop_slots();
        return;
    }
    acknowledge_slot1(reply);
    if (!state_.Write_pending) {
        state_.Write_slot1.clear();
        state_.Write_retries = 0;
    }
}

// The group blocks' acknowledgements come from the group table; the rest are the single
// registers of commands and tests.
void Setup_loop::acknowledge_slot1(const std::string& reply) {
    const std::string code = Ack_code(reply);
    if (const Group_spec* group = Group_of_ack(code); group && group->slot == 1) {
        state_.Write_pending = false;
        acknowledge_group(*group);
    } else if (code == "060800") {
        state_.Write_pending = false;
        state_.Setpoints_read = false;
    } else if (code == "060801") {
        state_.Write_slot1.clear(); // the request in slot 2 follows
    } else if (code == "100800") {
        state_.Write_pending = false;
    } else if (code == "060802" && reply.size() > 13) {
        acknowledge_test_mode(reply.substr(9, 4));
    } else if (count_write_failure()) {
        drop_slots();
    }
}

// What the instrument changed with the group is read back, and the window is told.
void Setup_loop::acknowledge_group(const Group_spec& group) {
    const int address = state_.Current_addr;
    if (group.ack_clears_read > 0) state_.Group_read[group.ack_clears_read] = 0;
    if (group.ack_rereads_division) {
        state_.Div_value[address] = 0;
        state_.Dec_count[address] = 0;
    }
    if (group.ack_rereads_setpoints) state_.Setpoints_read = false;
    if (group.group == Group::Serial) {
        // The instrument answers at the address the block carried from now on. The serial
        // checks keep it on the bus; a slot filled some other way must not move the loop off
        // the per-address tables.
        const std::optional<int> moved = Written_address(state_.Write_slot2);
        if (moved && *moved >= 1 && *moved <= Bus_size) state_.Current_addr = *moved;
    }
    if (group.ack_puts_marker_out) view_.group_written(group.group);
}

// The end of a test, or the start of one whose second request waits in slot 2.
void Setup_loop::acknowledge_test_mode(const std::string& value) {
    if (value == "0000") {
        const std::string next =
            state_.Write_slot2.size() >= 9 ? state_.Write_slot2.substr(3, 6) : std::string();
        if (const Group_spec* block = Group_of_ack(next); block && block->slot == 2) {
            state_.Write_slot1.clear();
            return;
        }
        if (!fl_setup_) state_.Menu_reenable = true;
        state_.Write_pending = false;
    } else if (value == "0005" || value == "0006" || value == "0003" || value == "0004") {
        state_.Write_slot1.clear();
    } else {
        state_.Write_pending = false;
    }
}

// The second request of a sequence only makes sense once the first was acknowledged (the
// coils only in the output test's mode, the trims only in their adjustment mode): it waits
// while the first is still unanswered, instead of going out behind a lost acknowledgement.
// Beside an unrelated write it goes out in the same pass.
void Setup_loop::Serve_slot2() {
    if (state_.Write_slot2.empty() || Opens_sequence(state_.Write_slot1)) return;
    const std::string reply = send_slot(state_.Write_slot2).value_or("");
    if (reply.size() <= 9 || !From_addressee(reply, state_.Write_slot2)) {
        if (count_write_failure()) state_.Write_slot2.clear();
        return;
    }
    if (!acknowledge_slot2(reply)) {
        if (count_write_failure()) state_.Write_slot2.clear();
        return;
    }
    state_.Write_slot2.clear();
    // A write of its own in slot 1 still waits for its acknowledgement, and keeps counting
    // its failures.
    state_.Write_pending = !state_.Write_slot1.empty();
    if (!state_.Write_pending) state_.Write_retries = 0;
}

// True when the reply acknowledges a write of slot 2: a group block of that slot, or one of
// the single registers of the tests and the span calibration.
bool Setup_loop::acknowledge_slot2(const std::string& reply) {
    const std::string code = Ack_code(reply);
    if (const Group_spec* group = Group_of_ack(code); group && group->slot == 2) {
        acknowledge_group(*group);
        return true;
    }
    if (code == "060800" || code == "0F0000" || code == "060803" || code == "064004" ||
        code == "064003")
        return true;
    if (code == "060801") {
        state_.Setpoints_read = false;
        return true;
    }
    return false;
}

} // namespace rz
