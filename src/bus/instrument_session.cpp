#include "bus/instrument_session.h"

#include "bus/group_write.h"
#include "core/division.h"
#include "core/live_texts.h"
#include "protocol/codec.h"
#include "protocol/reply_judgement.h"

namespace rz {

namespace {

Shared_state At_address(int address) {
    Shared_state state;
    state.Current_addr = address;
    return state;
}

} // namespace

Instrument_session::Instrument_session(Link& link, int address, int timeout_ms,
                                       std::function<bool()> stop)
    : link_(link), timeout_ms_(timeout_ms), stop_(std::move(stop)),
      reader_([this](std::string_view function, std::string_view data) {
          return read(function, data);
      }),
      state_(At_address(address)), fields_(Initial_param_set(address)) {
    journal_.watch(slots_);
}

void Instrument_session::keep_journal(Journal_sink* sink, const QString& source) {
    journal_.set_sink(sink);
    journal_.set_source(source);
}

std::optional<std::string> Instrument_session::send(const std::string& request) {
    auto reply = Exchange(link_, request, timeout_ms_);
    if (reply)
        ++exchanges_;
    else
        line_failed_ = true;
    return reply;
}

// A lost or spoilt reply is asked for again; an exception is the instrument's answer.
std::optional<std::string> Instrument_session::read(std::string_view function,
                                                    std::string_view data) {
    const std::string request = Build_request(state_.Current_addr, function, data);
    std::optional<std::string> reply;
    for (int attempt = 0; attempt < Read_tries && !halted(); ++attempt) {
        reply = send(request);
        if (!reply) return reply;
        journal_.note_read(request, *reply);
        const Reply_failure failure = Judge_reply(request, *reply);
        if (failure == Reply_failure::None || failure == Reply_failure::Exception) return reply;
    }
    return reply;
}

bool Instrument_session::halted() const {
    return line_failed_ || stop_();
}

std::optional<int> Instrument_session::decimals() const {
    if (state_.Div_value[state_.Current_addr] == 0) return std::nullopt;
    return state_.Dec_count[state_.Current_addr];
}

std::optional<std::string> Instrument_session::read_version() {
    const auto reply = read(Read_version.function, Read_data(Read_version));
    if (!reply || !Reply_ok(*reply, Read_version.reply_prefix)) return std::nullopt;
    return Version_text(Reply_register(*reply, 0));
}

// A code outside the table leaves the division unknown: nothing is decoded or encoded with it.
bool Instrument_session::read_division() {
    const std::optional<int> code = Read_one_register(reader_, Group_of(Group::Division).start);
    if (!code) return false;
    if (*code < Division_codes) fields_.ValDiv = *code;
    Set_division(state_, *code);
    return state_.Div_value[state_.Current_addr] != 0;
}

// The set-points count in divisions: without the division they would be read in another unit.
bool Instrument_session::read_setpoints() {
    return decimals() &&
           Read_group_block(reader_, Group_of(Group::Setpoints), fields_, state_.scaling());
}

// The configuration block brings the division and the operating mode with it, as the
// window's configuration tab does; the weights read before are read again when the division
// turns out to be another one.
bool Instrument_session::read_configuration_tab() {
    if (!Read_group_block(reader_, Group_of(Group::Configuration), fields_, state_.scaling()))
        return false;
    const Scaling before = state_.scaling();
    state_.Div_value[state_.Current_addr] = 0;
    if (!read_division()) return false;
    const std::optional<int> mode = Read_one_register(reader_, Group_of(Group::OpMode).start);
    if (!mode || *mode >= 3) return false;
    fields_.OpMode = *mode;
    const Scaling now = state_.scaling();
    return (now.div == before.div && now.dec == before.dec) || read_setpoints();
}

// Every block, whole, or false: a field left at its default or decoded with another
// division would go into a file or a comparison as if the instrument held it.
bool Instrument_session::read_all_groups() {
    if (!decimals() && !read_division()) return false;
    for (int tab : Whole_read_tabs) {
        if (halted()) return false;
        const Group_spec* block = Group_of_tab(tab);
        if (!block) return false;
        const bool read = block->group == Group::Configuration
                              ? read_configuration_tab()
                              : Read_group_block(reader_, *block, fields_, state_.scaling());
        if (!read) return false;
    }
    return true;
}

bool Instrument_session::wait_for_division(int reads) {
    const auto known = [this] { return state_.Div_value[state_.Current_addr] != 0; };
    for (int read = 0; read < reads && !known() && !halted(); ++read)
        read_division();
    return known();
}

bool Instrument_session::write_group(Group group, const Param_set& values) {
    const Prepared_write write =
        Prepare_group_write(group, values, state_.Current_addr, state_.scaling(),
                            [this] { return Read_held_offsets(reader_); });
    last_refusal_ = write.fault;
    last_exception_ = 0;
    if (!write.frames) return false;
    Queue_group_frames(slots_, *write.frames);
    const auto sender = [this](const std::string& request) { return send(request); };
    return Serve_until_acknowledged(
        slots_, [&] { take_ack(slots_.serve_first(sender)); },
        [&] { take_ack(slots_.serve_second(sender)); }, [this] { return halted(); });
}

// What the instrument changed with the group is read again before it is needed, and a
// serial block moves the instrument to the address it carried.
void Instrument_session::take_ack(const Slot_ack& ack) {
    // A division write given up may still have been carried out (its acknowledgement lost):
    // the division is unknown until it is read again.
    if (ack.kind == Slot_ack::Kind::Given_up) last_exception_ = ack.exception_code;
    if (ack.kind == Slot_ack::Kind::Given_up && ack.group && ack.group->group == Group::Division) {
        state_.Div_value[state_.Current_addr] = 0;
        state_.Dec_count[state_.Current_addr] = 0;
    }
    if (ack.kind != Slot_ack::Kind::Group) return;
    if (ack.group->ack_rereads_division) {
        state_.Div_value[state_.Current_addr] = 0;
        state_.Dec_count[state_.Current_addr] = 0;
    }
    if (ack.moved_to && *ack.moved_to >= 1 && *ack.moved_to <= Bus_size)
        state_.Current_addr = *ack.moved_to;
}

} // namespace rz
