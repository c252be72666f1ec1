#pragma once
// The sentences that tell the user what the setup window just did: a group written or given
// up, a file saved, a load finished, a report sent; and the note under the leave question
// about groups changed but not written. Composed from the catalogue, in the window's language.

#include <QString>
#include <vector>

#include "core/language.h"
#include "core/param_set.h"
#include "core/register_map.h"
#include "setup/setup_view.h"

namespace rz {

// "Parameters written" and the like for each group.
QString Written_text(Group group, Language language);
// The group as a noun inside a sentence ("parameters").
QString Group_noun(Group group, Language language);
// Why the instrument did not take a write: an exception code in words, or "not acknowledged"
// when it is 0 (no reply, or a reply that acknowledged something else).
QString Refusal_reason(int exception_code, Language language);
QString Given_up_text(Group group, int exception_code, Language language);
// How a command or sequence ended; `exception_code` says why one was given up.
QString Command_text(Command_outcome outcome, int exception_code, Language language);
// Why a write was not put on the line, in words.
QString Fault_reason(Param_fault fault, Language language);
// A Send refused by the window or the loop before anything went out.
QString Refused_text(Group group, Param_fault fault, Language language);
// The span with its sample weight, refused before anything went out.
QString Span_refused_text(Param_fault fault, Language language);
// Empty when every change was written.
QString Unwritten_note(const std::vector<Group>& unwritten, Language language);
QString Load_done_text(int written, const std::vector<Group>& failed, Language language);
// The file's name without its folder.
QString File_saved_text(const QString& path, Language language);
// The printer, or where the PDF went; empty when nothing was printed or saved.
QString Report_sent_text(bool as_pdf, const QString& where, Language language);

} // namespace rz
