#pragma once
// The end of the configuration report when the user asks for it: the writes of this setup
// session as the write journal has them, so the customer's copy tells what was changed, when,
// and how each write ended.

#include "core/language.h"
#include "report/report_lines.h"
#include "settings/session_journal.h"

namespace rz {

// A heading, then for each write its time, group, register and values, and on the line
// below its outcome; long texts are broken between words before the value column's end.
void Add_session_writes(Report& report, const Session_writes& writes, Language language);

} // namespace rz
