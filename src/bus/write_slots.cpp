// Serving the two write slots: the request goes out, its acknowledgement decides whether the
// slot is done. A lost or unexpected reply repeats the request on the following passes; the
// sixth failure in a row drops it.
#include "bus/write_slots.h"

#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "protocol/reply_judgement.h"

namespace rz {

namespace {

// Characters 4 to 9 of a reply: function code and register.
std::string Ack_code(const std::string& reply) {
    return reply.size() >= 9 ? reply.substr(3, 6) : std::string();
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

// Function and register of a request: what a newer value of the same request shares with it.
std::string Key(const std::string& request) {
    return request.size() >= 9 ? request.substr(3, 6) : std::string();
}

// The test mode a write of 0x0802 asks for; none for any other request.
std::optional<int> Mode_of(const std::string& request) {
    if (request.size() < 13 || request.compare(3, 6, "060802") != 0) return std::nullopt;
    return static_cast<int>(Hex_value(std::string_view(request).substr(9, 4)));
}

} // namespace

void Write_slots::put(Write_unit unit) {
    Write_pending = true;
    if (absorbs(unit)) return;
    if (Write_slot1.empty() && Write_slot2.empty() && waiting_.empty())
        load(unit);
    else
        waiting_.push_back(std::move(unit));
}

// A unit asking again what the newest unit asks (the same registers, or a new value for the
// request of its second) replaces it there, keeping its place in the line.
bool Write_slots::absorbs(const Write_unit& unit) {
    if (!waiting_.empty()) {
        Write_unit& newest = waiting_.back();
        if (Key(newest.first) == Key(unit.first) && Key(newest.second) == Key(unit.second)) {
            if (newest.first != unit.first) tell_replaced(newest.first, 0);
            if (newest.second != unit.second) tell_replaced(newest.second, 0);
            newest = unit;
            return true;
        }
        if (!unit.first.empty() || newest.second.empty() || Key(newest.second) != Key(unit.second))
            return false;
        if (newest.second != unit.second) tell_replaced(newest.second, 0);
        newest.second = unit.second;
        return true;
    }
    if (Write_slot1.empty() && Write_slot2.empty()) return false;
    const bool first_same = unit.first.empty() || Key(Write_slot1) == Key(unit.first);
    const bool second_same =
        unit.second.empty() ? Write_slot2.empty() : Key(Write_slot2) == Key(unit.second);
    if (!first_same || !second_same) return false;
    if (unit.second.empty() && unit.first.empty()) return true;
    if (!unit.first.empty() && unit.first != Write_slot1) {
        tell_replaced(Write_slot1, tries1_);
        Write_slot1 = unit.first;
        tries1_ = 0;
    }
    if (!unit.second.empty() && unit.second != Write_slot2) {
        tell_replaced(Write_slot2, tries2_);
        Write_slot2 = unit.second;
        tries2_ = 0;
    }
    return true;
}

void Write_slots::load(const Write_unit& unit) {
    Write_slot1 = unit.first;
    Write_slot2 = unit.second;
    Write_retries = 0;
    tries1_ = 0;
    tries2_ = 0;
}

bool Write_slots::holds(std::string_view key) const {
    const auto has = [key](const std::string& request) { return Key(request) == key; };
    if (has(Write_slot1) || has(Write_slot2)) return true;
    for (const Write_unit& unit : waiting_)
        if (has(unit.first) || has(unit.second)) return true;
    return false;
}

int Write_slots::mode_at_tail() const {
    for (auto unit = waiting_.rbegin(); unit != waiting_.rend(); ++unit)
        if (const std::optional<int> mode = Mode_of(unit->first)) return *mode;
    if (const std::optional<int> mode = Mode_of(Write_slot1)) return *mode;
    return mode_;
}

// The next unit into the empty slots. One that needs a mode no longer in force goes no
// further: its give-up is what this turn of the slots reports.
std::optional<Slot_ack> Write_slots::take_next() {
    if (waiting_.empty()) return std::nullopt;
    const Write_unit unit = std::move(waiting_.front());
    waiting_.pop_front();
    if (unit.first.empty() && unit.needs_mode >= 0 && unit.needs_mode != mode_) {
        Slot_ack lost = given_up(unit.second);
        lost.exception_code = 0;
        lost.mode_lost = true;
        tell(Write_end::Kind::Not_sent, unit.second, 0);
        settle();
        return lost;
    }
    load(unit);
    return std::nullopt;
}

// The reads wait as long as anything is queued.
void Write_slots::settle() {
    if (!waiting_.empty()) Write_pending = true;
}

void Write_slots::put_first(std::string request) {
    if (request != Write_slot1) {
        tell_replaced(Write_slot1, tries1_);
        tries1_ = 0;
    }
    Write_slot1 = std::move(request);
    Write_pending = true;
}

void Write_slots::put_second(std::string request) {
    if (request != Write_slot2) {
        tell_replaced(Write_slot2, tries2_);
        tries2_ = 0;
    }
    Write_slot2 = std::move(request);
    Write_pending = true;
}

void Write_slots::clear() {
    tell_replaced(Write_slot1, tries1_);
    tell_replaced(Write_slot2, tries2_);
    for (const Write_unit& unit : waiting_)
        tell_unsent(unit);
    tries1_ = 0;
    tries2_ = 0;
    Write_slot1.clear();
    Write_slot2.clear();
    waiting_.clear();
    Write_pending = false;
    Write_retries = 0;
    mode_ = 0;
}

// True when the slot is to be dropped: the failures went past five.
bool Write_slots::count_failure() {
    if (++Write_retries <= 5) return false;
    Write_retries = 0;
    Write_pending = false;
    ++dropped_;
    return true;
}

// A first request given up takes its second with it when that one depended on it; a write of
// its own in slot 2 is still served, and the reads wait for it.
Slot_ack Write_slots::drop() {
    tell(Write_end::Kind::Given_up, Write_slot1, tries1_);
    tries1_ = 0;
    Slot_ack ack = given_up(Write_slot1);
    // A mode given up is not believed entered; an end of mode given up was still told.
    if (Mode_of(Write_slot1)) mode_ = 0;
    if (Opens_sequence(Write_slot1)) {
        // The block behind an end of test is the one the user is waiting for.
        if (!ack.group && !Write_slot2.empty()) {
            const std::string request = ack.request;
            ack = given_up(Write_slot2);
            ack.request = request;
        }
        ack.dropped = Write_slot2;
        tell(Write_end::Kind::Not_sent, Write_slot2, tries2_);
        tries2_ = 0;
        Write_slot2.clear();
    }
    Write_slot1.clear();
    if (!Write_slot2.empty()) Write_pending = true;
    settle();
    return ack;
}

// A request names its group as its acknowledgement does: function and first register.
Slot_ack Write_slots::given_up(const std::string& request) const {
    Slot_ack ack(Slot_ack::Kind::Given_up,
                 request.size() >= 9 ? Group_of_ack(std::string_view(request).substr(3, 6))
                                     : nullptr);
    ack.exception_code = last_exception_;
    ack.request = request;
    return ack;
}

Slot_ack Write_slots::serve_first(const Send& send) {
    if (Write_slot1.empty() && Write_slot2.empty() && Write_pending)
        if (std::optional<Slot_ack> lost = take_next()) return *lost;
    if (Write_slot1.empty() && Write_slot2.empty()) Write_pending = false;
    if (Write_slot1.empty() || !Write_pending) return {};
    // Told to end its mode, the instrument is not believed in it any more, whatever comes back.
    if (Mode_of(Write_slot1) == 0) mode_ = 0;
    const std::string request = Write_slot1;
    const std::optional<std::string> reply = send(request);
    if (reply) ++tries1_;
    // Only the echo of this very write acknowledges it: a spoilt line, another instrument's
    // reply or the echo of another value would call done a write that was never made.
    if (!reply || !Acknowledges(request, *reply)) {
        last_exception_ = reply ? Exception_code(request, *reply) : 0;
        return count_failure() ? drop() : Slot_ack{};
    }
    Slot_ack ack = acknowledge_first(*reply);
    // An echo the slots do not know stays in slot 1 to be tried again.
    if (ack.kind != Slot_ack::Kind::Given_up && (Write_slot1 != request || !Write_pending)) {
        tell(Write_end::Kind::Acknowledged, request, tries1_);
        tries1_ = 0;
    }
    if (ack.kind != Slot_ack::Kind::Given_up) ack.request = Write_slot1;
    if (!Write_pending) {
        Write_slot1.clear();
        Write_retries = 0;
    }
    settle();
    return ack;
}

// The group blocks' acknowledgements come from the group table; the rest are the single
// registers of commands and tests.
Slot_ack Write_slots::acknowledge_first(const std::string& reply) {
    const std::string code = Ack_code(reply);
    if (const Group_spec* group = Group_of_ack(code); group && group->slot == 1) {
        Write_pending = false;
        return group_ack(*group);
    }
    if (code == "060800") {
        Write_pending = false;
        return Slot_ack(Slot_ack::Kind::Setpoints_changed);
    }
    if (code == "060801") {
        Write_slot1.clear(); // the request in slot 2 follows
    } else if (code == "100800") {
        Write_pending = false;
    } else if (code == "060802" && reply.size() > 13) {
        mode_ = static_cast<int>(Hex_value(std::string_view(reply).substr(9, 4)));
        return test_mode_ack(reply.substr(9, 4));
    } else {
        last_exception_ = 0;
        if (count_failure()) return drop();
    }
    return {};
}

Slot_ack Write_slots::group_ack(const Group_spec& group) const {
    Slot_ack ack(Slot_ack::Kind::Group, &group);
    // The instrument answers at the address the block carried from now on.
    if (group.group == Group::Serial) ack.moved_to = Written_address(Write_slot2);
    return ack;
}

// The end of a test, or the start of one whose second request waits in slot 2.
Slot_ack Write_slots::test_mode_ack(const std::string& value) {
    if (value == "0000") {
        const std::string next = Write_slot2.size() >= 9 ? Write_slot2.substr(3, 6) : std::string();
        if (const Group_spec* block = Group_of_ack(next); block && block->slot == 2) {
            Write_slot1.clear();
            return {};
        }
        Write_pending = false;
        return Slot_ack(Slot_ack::Kind::Test_ended);
    }
    if (value == "0005" || value == "0006" || value == "0003" || value == "0004")
        Write_slot1.clear();
    else
        Write_pending = false;
    return {};
}

// The second request of a sequence only makes sense once the first was acknowledged (the
// coils only in the output test's mode, the trims only in their adjustment mode): it waits
// while the first is still unanswered, instead of going out behind a lost acknowledgement.
// Beside an unrelated write it goes out in the same pass.
Slot_ack Write_slots::serve_second(const Send& send) {
    if (Write_slot2.empty() || Opens_sequence(Write_slot1)) return {};
    const std::optional<std::string> reply = send(Write_slot2);
    if (reply) ++tries2_;
    const std::optional<Slot_ack> ack =
        reply && Acknowledges(Write_slot2, *reply) ? acknowledge_second(*reply) : std::nullopt;
    if (!ack) {
        last_exception_ = reply ? Exception_code(Write_slot2, *reply) : 0;
        if (!count_failure()) return {};
        const Slot_ack dropped = given_up(Write_slot2);
        tell(Write_end::Kind::Given_up, Write_slot2, tries2_);
        tries2_ = 0;
        Write_slot2.clear();
        settle();
        return dropped;
    }
    Slot_ack done = *ack;
    done.request = Write_slot2;
    tell(Write_end::Kind::Acknowledged, Write_slot2, tries2_);
    tries2_ = 0;
    Write_slot2.clear();
    // A write of its own in slot 1 still waits for its acknowledgement, and keeps counting
    // its failures.
    Write_pending = !Write_slot1.empty();
    if (!Write_pending) Write_retries = 0;
    settle();
    return done;
}

// What the reply acknowledges of a write of slot 2: a group block of that slot, or one of the
// single registers of the tests and the span calibration; none when it acknowledges nothing
// that slot 2 sends.
std::optional<Slot_ack> Write_slots::acknowledge_second(const std::string& reply) {
    const std::string code = Ack_code(reply);
    if (const Group_spec* group = Group_of_ack(code); group && group->slot == 2)
        return group_ack(*group);
    if (code == "060800" || code == "0F0000" || code == "060803" || code == "064004" ||
        code == "064003")
        return Slot_ack{};
    if (code == "060801") return Slot_ack(Slot_ack::Kind::Setpoints_changed);
    return std::nullopt;
}

} // namespace rz

namespace rz {

// A request that never went out is told as not sent, whatever ended it.
void Write_slots::tell(Write_end::Kind kind, const std::string& request, int tries) const {
    if (!ended_ || request.empty()) return;
    Write_end end;
    end.kind = tries == 0 && kind != Write_end::Kind::Acknowledged ? Write_end::Kind::Not_sent
                                                                   : kind;
    end.request = request;
    end.tries = tries;
    if (end.kind == Write_end::Kind::Given_up) end.exception_code = last_exception_;
    ended_(end);
}

void Write_slots::tell_replaced(const std::string& request, int tries) const {
    tell(Write_end::Kind::Abandoned, request, tries);
}

void Write_slots::tell_unsent(const Write_unit& unit) const {
    tell(Write_end::Kind::Not_sent, unit.first, 0);
    tell(Write_end::Kind::Not_sent, unit.second, 0);
}

} // namespace rz
