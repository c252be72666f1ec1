#pragma once
// The journal's side of every write the program makes: the write slots tell how each request
// ended, a write sent outside the slots is judged by its one reply, and the registers' values
// read on the way are remembered, so that a line can say what a register held before it was
// written (where it was read). Lines go to a sink that never holds up the line; without a
// sink nothing is kept.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "bus/write_slots.h"
#include "settings/journal_sink.h"

namespace rz {

// "acknowledged (1 try)", "refused: exception 02, illegal data address (6 tries)",
// "given up: no acknowledgement (6 tries)", "not sent".
QString Write_outcome_text(const Write_end& end);

// The journal line of a request as it was built, without its time and outcome: address,
// group, register, frame and the values it carries. None for a request that writes nothing.
std::optional<Journal_line> Write_line_of(const std::string& request);

class Write_journal {
public:
    // `sink` may be null: the journal is off.
    Write_journal(Journal_sink* sink, QString source);

    void set_sink(Journal_sink* sink) { sink_ = sink; }
    void set_source(QString source) { source_ = std::move(source); }
    const QString& source() const { return source_; }

    // The slots tell this journal how each of their requests ended.
    void watch(Write_slots& write_slots);
    // A read and its reply: the holding registers it brought are what the instrument holds.
    void note_read(const std::string& request, const std::string& reply);
    void ended(const Write_end& end);
    // A write sent on its own, once: its reply (empty after a time-out; none when it could not
    // be sent) is its outcome.
    void sent_once(const std::string& request, const std::optional<std::string>& reply);

private:
    void record(const std::string& request, const QString& outcome, bool acknowledged);

    Journal_sink* sink_;
    QString source_;
    // (address, register) to the value last read or acknowledged.
    std::map<std::pair<int, int>, int> known_;
};

} // namespace rz
