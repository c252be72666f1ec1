/*
 * Carries out the register console's requests over the link. ask sends one request up to
 * Read_tries times and stops early when the line is lost, a read comes back good, a write is
 * acknowledged, or the instrument answers with an exception. read may first fetch the division
 * code, then decodes the registers or the status byte from the reply. write first reads the
 * registers it will overwrite, so the journal notes what they held, then sends the write and
 * records its end once.
 */
#include "bus/console_exchange.h"

#include "bus/retries.h"
#include "protocol/codec.h"

namespace rz {

Console_exchange::Console_exchange(Link& link, int timeout_ms, Write_journal& journal,
                                   std::function<bool()> stop)
    : link_(link), timeout_ms_(timeout_ms), journal_(journal), stop_(std::move(stop)) {}

// Asked again while nothing that answers it came; an exception ends it at once.
Console_outcome Console_exchange::ask(const std::string& request, bool is_write) {
    Console_outcome outcome;
    outcome.request = request;
    // stop_ is asked before every attempt. When it is true from the start, tries stays 0 and ok
    // stays false.
    for (int attempt = 0; attempt < Read_tries && !stop_(); ++attempt) {
        const std::optional<std::string> reply = Exchange(link_, request, timeout_ms_);
        // No reply means the link could not carry the exchange. Nothing is retried, and the
        // attempt is not counted in tries.
        if (!reply) {
            outcome.line_lost = true;
            break;
        }
        ++outcome.tries;
        outcome.reply = *reply;
        if (!is_write) journal_.note_read(request, *reply);
        outcome.failure = Judge_reply(request, *reply);
        outcome.ok = is_write ? Acknowledges(request, *reply) : outcome.failure == Reply_failure::None;
        outcome.exception_code = Exception_code(request, *reply);
        if (outcome.ok || outcome.exception_code != 0) break;
    }
    // failure describes the last reply only when not ok, so a write's judgement is cleared once
    // Acknowledges accepted it.
    if (outcome.ok) outcome.failure = Reply_failure::None;
    return outcome;
}

std::optional<int> Console_exchange::read_division(int address) {
    const std::string request =
        Build_request(address, "03", Read_data(Group_of(Group::Division).start, 1));
    const Console_outcome division = ask(request, false);
    if (!division.ok) return std::nullopt;
    return Reply_register(division.reply, 0);
}

Console_outcome Console_exchange::read(const Console_read& read) {
    std::optional<int> division;
    // The division is read before the main request, so the outcome carries it even when that
    // request fails.
    if (read.table != Register_table::Status && Needs_division(read.table, read.start, read.count))
        division = read_division(read.address);
    Console_outcome outcome = ask(Read_frame(read), false);
    outcome.division_code = division;
    if (!outcome.ok) return outcome;
    if (read.table == Register_table::Status) {
        outcome.values.push_back(Reply_status_byte(outcome.reply));
        return outcome;
    }
    for (int k = 0; k < read.count; ++k)
        outcome.values.push_back(Reply_register(outcome.reply, k));
    return outcome;
}

// The registers are read first, so that the journal can say what they held.
Console_outcome Console_exchange::write(const Console_write& write) {
    const int count = static_cast<int>(write.values.size());
    // A stop here returns an empty outcome: neither the read ahead nor the journal entry is made.
    if (stop_()) return {};
    ask(Build_request(write.address, "03", Read_data(write.start, count)), false);
    Console_outcome outcome = ask(Write_frame(write), true);
    Write_end end;
    end.request = outcome.request;
    end.tries = outcome.tries;
    end.kind = outcome.ok ? Write_end::Kind::Acknowledged : Write_end::Kind::Given_up;
    end.exception_code = outcome.exception_code;
    // Zero tries means no reply ever came (the line was lost or stop said so), which overrides
    // Given_up.
    if (end.tries == 0) end.kind = Write_end::Kind::Not_sent;
    journal_.ended(end);
    outcome.written = Write_outcome_text(end);
    return outcome;
}

} // namespace rz
