#pragma once
// The write journal held against the line: a sink that keeps the lines in memory, and the
// check that every write frame that went out is counted by exactly the journal lines of that
// frame (their tries), that no line counts a frame the line never carried, and that an
// outcome says only what a reply of that frame said.

#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/codec.h"
#include "protocol/reply_judgement.h"
#include "settings/journal_sink.h"

namespace rz::test {

struct Memory_journal : Journal_sink {
    void append(Journal_line line) override {
        const std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    std::vector<Journal_line> taken() {
        const std::lock_guard lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<Journal_line> lines;
};

// A request as it went out and the reply it got (empty: none).
struct Sent_frame {
    std::string request;
    std::string reply;
};

inline bool Is_write_frame(const std::string& request) {
    if (request.size() < 5) return false;
    const std::string function = request.substr(3, 2);
    return function == "06" || function == "10" || function == "0F";
}

inline QString Frame_text(const std::string& request) {
    QString text = QString::fromStdString(request);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

// How many times the line's outcome says its frame went out: "(3 tries)"; 0 for "not sent".
inline int Journal_tries(const QString& outcome) {
    static const QRegularExpression tries(QStringLiteral("\\((\\d+) tr(?:y|ies)\\)$"));
    const QRegularExpressionMatch match = tries.match(outcome);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// What the line and the journal disagree on; empty when they agree.
inline QStringList Journal_mismatches(const std::vector<Sent_frame>& sent,
                                      const std::vector<Journal_line>& lines) {
    QStringList found;
    std::map<QString, int> on_line;
    std::map<QString, int> acknowledged;
    std::map<QString, std::vector<int>> exceptions;
    for (const Sent_frame& frame : sent) {
        if (!Is_write_frame(frame.request)) continue;
        const QString text = Frame_text(frame.request);
        ++on_line[text];
        if (Acknowledges(frame.request, frame.reply)) ++acknowledged[text];
        if (const int code = Exception_code(frame.request, frame.reply))
            exceptions[text].push_back(code);
    }
    std::map<QString, int> counted;
    std::map<QString, int> told_acknowledged;
    for (const Journal_line& line : lines) {
        const int tries = Journal_tries(line.outcome);
        counted[line.frame] += tries;
        const QString said = line.frame + " " + line.outcome;
        if (line.outcome == QStringLiteral("not sent") ? tries != 0 : tries == 0)
            found << "an outcome without its tries: " + said;
        if (line.outcome.startsWith(QStringLiteral("acknowledged")))
            ++told_acknowledged[line.frame];
        if (line.outcome.startsWith(QStringLiteral("refused: exception "))) {
            const int code = line.outcome.mid(19, 2).toInt(nullptr, 16);
            const std::vector<int>& got = exceptions[line.frame];
            if (std::find(got.begin(), got.end(), code) == got.end())
                found << "a refusal no reply made: " + said;
        }
    }
    for (const auto& [frame, times] : on_line)
        if (counted[frame] != times)
            found << QString("%1 went out %2 times, the journal counts %3")
                         .arg(frame)
                         .arg(times)
                         .arg(counted[frame]);
    for (const auto& [frame, times] : counted)
        if (times > 0 && !on_line.contains(frame))
            found << QString("%1 is in the journal, never on the line").arg(frame);
    for (const auto& [frame, times] : told_acknowledged)
        if (times > acknowledged[frame])
            found << QString("%1 told acknowledged %2 times, echoed %3")
                         .arg(frame)
                         .arg(times)
                         .arg(acknowledged[frame]);
    return found;
}

} // namespace rz::test
