#pragma once
// The two write slots of the setup window: what a Send, a command or a test leaves to go out,
// served one request a pass each, repeated while its acknowledgement does not come and given
// up after the sixth failure in a row. While a write is pending the loop's reads wait.
//
// Slot 1 holds a block of its own or the first request of a sequence (a mode, the end of a
// test, the sample weight); slot 2 holds a block of its own or the value that follows the
// request in slot 1. What an acknowledgement means for the rest of the window (read marks,
// markers, the menu) is the loop's business: serving a slot only says what was acknowledged.
//
// What a Send, a command or a test asks is one unit (`put`): while a unit is in the slots the
// next ones wait behind it in the order they came, so nothing can come between a sample
// weight and its span command, or a mode and its trim. A unit that only makes sense in a test
// or adjustment mode names it; when its turn comes and that mode was not acknowledged (or was
// ended since), it is not sent and is reported as given up.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/register_map.h"

namespace rz {

// What the acknowledgement of a served slot told.
struct Slot_ack {
    enum class Kind {
        None,
        // A group's block; `group` says which, `moved_to` the address a serial block moved
        // the instrument to.
        Group,
        // A command, or the sample weight: the set-points may have changed.
        Setpoints_changed,
        // The end of a test or adjustment, with nothing behind it.
        Test_ended,
        // A write given up after its sixth failure; `group` when it was a group's block,
        // `exception_code` the instrument's exception at the last failure (0: none came).
        Given_up,
    };
    Slot_ack() = default;
    explicit Slot_ack(Kind k, const Group_spec* g = nullptr) : kind(k), group(g) {}

    Kind kind = Kind::None;
    const Group_spec* group = nullptr;
    std::optional<int> moved_to;
    int exception_code = 0;
    // The request acknowledged or given up; empty when nothing was.
    std::string request;
    // Given up: the request of the same sequence that was dropped with it, never sent.
    std::string dropped;
    // Given up without being sent: the mode it needs was not in force when its turn came.
    bool mode_lost = false;
};

// One request, or a sequence: a first whose acknowledgement the second waits for (a sample
// weight, a mode, the end of a test, then what needs it). Either may be empty.
struct Write_unit {
    explicit Write_unit(std::string first_request, std::string second_request = {}, int mode = -1)
        : first(std::move(first_request)), second(std::move(second_request)), needs_mode(mode) {}

    std::string first;
    std::string second;
    // The test mode (value of 0x0802) a `second` alone needs the instrument in; -1 for none.
    int needs_mode = -1;
};

// How one write ended, for the journal: every request that goes into the slots ends in one
// of these, once, however many times it went out.
struct Write_end {
    enum class Kind {
        Acknowledged,
        // Given up after its last try: refused when the last reply was the instrument's
        // exception (`exception_code`), given up when nothing acknowledged it.
        Given_up,
        // Never on the line: its sequence was given up, its mode was lost, a newer value took
        // its place, or the slots were cleared first.
        Not_sent,
        // Replaced by a newer value, or cleared, after it went out unacknowledged.
        Abandoned,
    };
    Kind kind = Kind::Acknowledged;
    std::string request;
    int tries = 0; // times it went out on the line
    int exception_code = 0;
};

class Write_slots {
public:
    // One exchange on the line: the reply (empty when none came back in time), or none when
    // the request could not be sent.
    using Send = std::function<std::optional<std::string>(const std::string&)>;
    using Ended = std::function<void(const Write_end&)>;

    // Told of each request as it ends (on the thread that serves the slots).
    void set_ended(Ended ended) { ended_ = std::move(ended); }

    // A unit into the slots, or behind the unit in them. A new value for the request the
    // newest unit already holds (the same register) replaces it instead: a relay clicked twice
    // sends its last state once.
    void put(Write_unit unit);
    // The test mode the instrument will be in once everything queued went out: the last mode
    // queued, or else the one last acknowledged (0 none).
    int mode_at_tail() const;
    // Whether a request with this function and register ("061050") is in the slots or waits.
    bool holds(std::string_view key) const;
    // The test mode last acknowledged and not ended since (0 none).
    int mode() const { return mode_; }

    // A request into its slot as it stands, replacing what it held; the reads wait from now on.
    void put_first(std::string request);
    void put_second(std::string request);
    // The reads wait although nothing new was queued (the slots are served by the next pass).
    void hold() { Write_pending = true; }
    // The reads go on; whatever is still in the slots is served again when next held.
    void release() { Write_pending = false; }
    // Everything queued is forgotten, and no mode counts as entered, as when the window goes
    // or opens.
    void clear();

    Slot_ack serve_first(const Send& send);
    Slot_ack serve_second(const Send& send);

    bool pending() const { return Write_pending; }
    // Units waiting behind the one in the slots.
    std::size_t waiting() const { return waiting_.size(); }
    const std::string& first() const { return Write_slot1; }
    const std::string& second() const { return Write_slot2; }
    int retries() const { return Write_retries; }
    // Writes given up after their sixth failure, since the slots were made.
    int dropped() const { return dropped_; }

private:
    bool absorbs(const Write_unit& unit);
    void load(const Write_unit& unit);
    std::optional<Slot_ack> take_next();
    void settle();
    bool count_failure();
    Slot_ack drop();
    Slot_ack given_up(const std::string& request) const;
    Slot_ack acknowledge_first(const std::string& reply);
    std::optional<Slot_ack> acknowledge_second(const std::string& reply);
    Slot_ack group_ack(const Group_spec& group) const;
    Slot_ack test_mode_ack(const std::string& value);
    void tell(Write_end::Kind kind, const std::string& request, int tries) const;
    void tell_replaced(const std::string& request, int tries) const;
    void tell_unsent(const Write_unit& unit) const;

    std::string Write_slot1;
    std::string Write_slot2;
    bool Write_pending = false;
    int Write_retries = 0;
    int dropped_ = 0;
    // The instrument's exception code in the last failed reply; 0 when none came.
    int last_exception_ = 0;
    std::deque<Write_unit> waiting_;
    // The mode the last acknowledged write of 0x0802 entered (0 none, or ended).
    int mode_ = 0;
    // Times the request in each slot went out, for the journal.
    int tries1_ = 0;
    int tries2_ = 0;
    Ended ended_;
};

} // namespace rz
