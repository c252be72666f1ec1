/*
 * Turns write requests into journal lines and hands them to the sink. Write_line_of parses a
 * colon-framed request (address, function, register, data, LRC) into address, register, group and
 * carried values, and Write_outcome_text words how a Write_end finished. Ends come from the slots
 * through watch, or are built by sent_once from a single reply. record then fills the before
 * column from known_, which note_read fills from judged reads and record itself updates after each
 * write.
 */
#include "bus/write_journal.h"

#include <QStringList>

#include "core/register_names.h"
#include "protocol/codec.h"
#include "protocol/reply_judgement.h"

namespace rz {

namespace {

// One try is singular; 6 gives " (6 tries)".
QString Tries(int tries) {
    return tries == 1 ? QStringLiteral(" (1 try)") : QStringLiteral(" (%1 tries)").arg(tries);
}

// Codes 1 to 4 have names; any other code reads as plain "exception".
QString Exception_name(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("illegal function");
    case 2:
        return QStringLiteral("illegal data address");
    case 3:
        return QStringLiteral("illegal data value");
    case 4:
        return QStringLiteral("device failure");
    default:
        return QStringLiteral("exception");
    }
}

QString Refusal(int code) {
    return QStringLiteral("refused: exception %1, %2")
        .arg(QString::fromStdString(Hex2(code)), Exception_name(code));
}

// Trailing CR and LF are stripped so that the LRC is the frame's last two characters, which
// Carried_values relies on.
std::string Without_line_end(const std::string& request) {
    std::string frame = request;
    while (!frame.empty() && (frame.back() == '\n' || frame.back() == '\r'))
        frame.pop_back();
    return frame;
}

// Returns -1 when the frame is too short to hold the digits.
int Hex_at(std::string_view frame, std::size_t at, std::size_t digits) {
    return frame.size() >= at + digits ? static_cast<int>(Hex_value(frame.substr(at, digits))) : -1;
}

// The values a write carries, four hex digits each (the coil bytes two each), in order.
QStringList Carried_values(std::string_view frame, std::string_view function) {
    // Data ends where the LRC starts: for ":0110080000020400010002" plus LRC, size 25 gives end 23
    // and values at 15 and 19.
    QStringList values;
    // ":" address function, then the data, then the LRC.
    const std::size_t end = frame.size() >= 2 ? frame.size() - 2 : 0;
    // A single write's value sits at 9 to 12, so it is taken only when it ends before the LRC.
    if (function == "06") {
        if (end >= 13) values << QString::fromLatin1(frame.substr(9, 4).data(), 4);
        return values;
    }
    // Multiple writes carry register, count and byte count first, so data starts at 15; coil bytes
    // are two digits wide.
    const std::size_t width = function == "0F" ? 2 : 4;
    for (std::size_t at = 15; at + width <= end; at += width)
        values << QString::fromLatin1(frame.substr(at, width).data(), static_cast<qsizetype>(width));
    return values;
}

// The acknowledgement's group wins, then coils are relays, then the register's own group;
// otherwise empty.
QString Group_text(std::string_view frame, std::string_view function, int reg) {
    if (const Group_spec* group = Group_of_ack(frame.substr(3, 6)))
        return QString::fromUtf8(group->name.data(), static_cast<qsizetype>(group->name.size()));
    if (function == "0F") return QStringLiteral("relays");
    if (const std::optional<Register_name> name = Holding_register_name(reg))
        return QString::fromUtf8(name->group.data(), static_cast<qsizetype>(name->group.size()));
    return {};
}

} // namespace

// Not_sent leaves the switch, so it and any unlisted kind read "not sent".
QString Write_outcome_text(const Write_end& end) {
    switch (end.kind) {
    case Write_end::Kind::Acknowledged:
        return QStringLiteral("acknowledged") + Tries(end.tries);
    case Write_end::Kind::Given_up:
        return (end.exception_code != 0 ? Refusal(end.exception_code)
                                        : QStringLiteral("given up: no acknowledgement")) +
               Tries(end.tries);
    case Write_end::Kind::Abandoned:
        return QStringLiteral("given up: dropped unacknowledged") + Tries(end.tries);
    case Write_end::Kind::Not_sent:
        break;
    }
    return QStringLiteral("not sent");
}

std::optional<Journal_line> Write_line_of(const std::string& request) {
    const std::string frame = Without_line_end(request);
    // At least nine characters, since function and register are cut from 3 to 8.
    if (frame.size() < 9 || frame.front() != ':') return std::nullopt;
    const std::string_view view(frame);
    const std::string_view function = view.substr(3, 2);
    if (function != "06" && function != "10" && function != "0F") return std::nullopt;
    Journal_line line;
    line.address = Hex_at(view, 1, 2);
    line.reg = Hex_at(view, 5, 4);
    line.frame = QString::fromStdString(frame);
    line.group = Group_text(view, function, line.reg);
    line.after = Carried_values(view, function).join(' ');
    return line;
}

Write_journal::Write_journal(Journal_sink* sink, QString source)
    : sink_(sink), source_(std::move(source)) {}

void Write_journal::watch(Write_slots& write_slots) {
    write_slots.set_ended([this](const Write_end& end) { ended(end); });
}

void Write_journal::note_read(const std::string& request, const std::string& reply) {
    // Only reads of function 03 with a full start and count, and only replies Judge_reply passes;
    // register k of the reply is stored under start + k.
    if (!sink_ || request.size() < 13 || request.compare(3, 2, "03") != 0) return;
    if (Judge_reply(request, reply) != Reply_failure::None) return;
    const int address = Hex_at(request, 1, 2);
    const int start = Hex_at(request, 5, 4);
    const int count = Hex_at(request, 9, 4);
    for (int k = 0; k < count; ++k)
        known_[{address, start + k}] = Reply_register(reply, k);
}

void Write_journal::ended(const Write_end& end) {
    record(end.request, Write_outcome_text(end), end.kind == Write_end::Kind::Acknowledged);
}

void Write_journal::sent_once(const std::string& request,
                              const std::optional<std::string>& reply) {
    Write_end end;
    end.request = request;
    // No reply means it never went out, so zero tries and Not_sent; any reply that does not
    // acknowledge is Given_up with its exception code.
    end.tries = reply ? 1 : 0;
    if (reply && Acknowledges(request, *reply)) {
        end.kind = Write_end::Kind::Acknowledged;
    } else {
        end.kind = reply ? Write_end::Kind::Given_up : Write_end::Kind::Not_sent;
        end.exception_code = reply ? Exception_code(request, *reply) : 0;
    }
    ended(end);
}

// Before: what was read of every register written, or nothing. After an acknowledgement the
// written values are what the instrument holds; after anything else, nobody knows.
void Write_journal::record(const std::string& request, const QString& outcome,
                           bool acknowledged) {
    if (!sink_) return;
    std::optional<Journal_line> line = Write_line_of(request);
    if (!line) return;
    // Coil writes carry coil bytes, not register values, so they neither get a before column nor
    // touch known_.
    const bool registers = line->frame.mid(3, 2) != QStringLiteral("0F");
    const QStringList after = line->after.split(' ', Qt::SkipEmptyParts);
    QStringList before;
    // Stops at the first register never read; before is kept only when every written register was
    // known, e.g. three written with two known leaves it empty.
    for (qsizetype k = 0; registers && k < after.size(); ++k) {
        const auto known = known_.find({line->address, line->reg + static_cast<int>(k)});
        if (known == known_.end()) break;
        before << QString::fromStdString(Hex4(known->second));
    }
    if (before.size() == after.size()) line->before = before.join(' ');
    // An acknowledged value becomes the known one; anything else makes the register's value
    // unknown.
    for (qsizetype k = 0; registers && k < after.size(); ++k) {
        const std::pair<int, int> key{line->address, line->reg + static_cast<int>(k)};
        if (acknowledged)
            known_[key] = static_cast<int>(Hex_value(after[k].toStdString()));
        else
            known_.erase(key);
    }
    line->time = QDateTime::currentDateTime();
    line->source = source_;
    line->outcome = outcome;
    sink_->append(std::move(*line));
}

} // namespace rz
