#pragma once
// What the user reads when the port cannot be used: our words in the window's language, then
// the system's own reason as it gave it.

#include <QString>

#include "core/language.h"
#include "link/port_problem.h"

namespace rz {

// "<device>: <why> (<system's reason>)", the second line of the wrong-port message, and
// under it what to do, when the platform has a known answer (access denied on Linux).
QString Port_problem_text(const QString& device, Port_problem problem, const QString& reason,
                          Language language);

// The monitor's status line while the port is gone.
QString Line_status_text(int com_number, const QString& device, Port_problem problem,
                         const QString& reason, Language language);

} // namespace rz
