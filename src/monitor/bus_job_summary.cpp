/*
 * Builds the plain-text summary of a finished bus job. It opens with one line naming the job kind
 * and the folder. Each instrument result then gets a paragraph: a blank line, a heading with its
 * address (plus the backup file and the version when known) and indented detail lines. Every
 * address the job never reached gets a last paragraph saying it was cancelled. Details chooses its
 * lines by job kind, and all captions come from catalogue keys in the given language.
 */
#include "monitor/bus_job_summary.h"

#include <QDir>
#include <QStringList>

#include "widgets/ui_text.h"

namespace rz {

namespace {

// Groups_failed and None both leave the switch and get the groups-failed key. The caller looks
// this up only for a result that is not ok.
const char* Problem_key(Instrument_problem problem) {
    switch (problem) {
    case Instrument_problem::No_answer:
        return "Jobs.problem.No_answer";
    case Instrument_problem::Line_lost:
        return "Jobs.problem.Line_lost";
    case Instrument_problem::Unread:
        return "Jobs.problem.Unread";
    case Instrument_problem::Not_written:
        return "Jobs.problem.Not_written";
    case Instrument_problem::Groups_failed:
    case Instrument_problem::None:
        break;
    }
    return "Jobs.problem.Groups_failed";
}

// Not_written, and any value the switch does not list, ends at the not-written key.
const char* Outcome_key(Group_outcome outcome) {
    switch (outcome) {
    case Group_outcome::Written:
        return "Jobs.ok";
    case Group_outcome::Failed:
        return "Jobs.failed";
    case Group_outcome::Not_written:
        break;
    }
    return "Jobs.not_written";
}

QString Text_of(const std::string& text) {
    return QString::fromStdString(text);
}

// The instrument's own lines below its address: the fields that differ, the groups written.
QStringList Details(const Instrument_result& result, Bus_job_kind kind, Language language) {
    QStringList lines;
    // Differences are listed only when the instrument answered. With none, a single "same" line
    // stands instead. Each difference fills the placeholders with caption, instrument value and
    // file value, in that order.
    if (kind == Bus_job_kind::Compare && result.ok()) {
        if (result.differences.empty()) lines << Ui_text("Jobs.same", language);
        for (const Field_difference& field : result.differences)
            lines << Ui_text("Jobs.difference", language)
                         .arg(Text_of(field.caption), Text_of(field.instrument),
                              Text_of(field.file));
    }
    // Restore lines appear only when a version was read. Each group gives "<group caption>:
    // <outcome caption>".
    if (kind == Bus_job_kind::Restore && result.version) {
        for (const Group_result& group : result.groups)
            lines << Ui_text("Jobs.group." + std::string(Group_key(group.group)), language) + ": " +
                         Ui_text(Outcome_key(group.outcome), language);
        // An instrument that answered at another address than the one asked gets a line with the
        // address it answers at.
        if (result.answers_at != result.address)
            lines << Ui_text("Jobs.moved", language).arg(result.answers_at);
    }
    // A failed result gets one problem line, whatever the job kind, after that kind's own lines.
    if (!result.ok()) {
        QString problem = Ui_text(Problem_key(result.kind), language);
        // The system's own words of why a file could not be written.
        if (result.kind == Instrument_problem::Not_written)
            problem += " (" + Text_of(result.problem) + ")";
        lines << problem;
    }
    // A successful backup gets a single OK line; its file name is already in the heading.
    if (kind == Bus_job_kind::Backup && result.ok()) lines << Ui_text("Jobs.ok", language);
    return lines;
}

} // namespace

QString Job_summary(const Bus_job& job, const QString& folder, Language language) {
    const Bus_job_kind kind = job.plan().kind;
    // Any kind that is neither Backup nor Compare gets the restore wording.
    const char* done = kind == Bus_job_kind::Backup    ? "Jobs.backup.done"
                       : kind == Bus_job_kind::Compare ? "Jobs.compare.done"
                                                       : "Jobs.restore.done";
    QStringList text{Ui_text(done, language).arg(QDir::toNativeSeparators(folder))};
    for (const Instrument_result& result : job.results()) {
        QString heading = Ui_text("Jobs.address", language).arg(result.address);
        // Only backup headings name the file.
        if (!result.file.empty() && kind == Bus_job_kind::Backup)
            heading += " (" + Text_of(result.file) + ")";
        if (result.version) heading += ", " + Text_of(*result.version);
        // The empty entry becomes a blank line at the join. For example, results for addresses 3
        // and 5 give the opening line, "", heading 3, its indented lines, "", then heading 5.
        text << "" << heading;
        for (const QString& line : Details(result, kind, language))
            text << "    " + line;
    }
    // Addresses the job did not reach each get their own cancelled paragraph, after all the
    // results.
    for (int address : job.not_done())
        text << "" << Ui_text("Jobs.address", language).arg(address)
             << "    " + Ui_text("Jobs.cancelled", language);
    return text.join('\n');
}

} // namespace rz
