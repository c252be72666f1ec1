/*
 * Builds the port error messages. A problem kind maps to a text key, and the text in the chosen
 * language gets the given reason appended in parentheses when the reason is not empty. The result
 * is prefixed either with the device name or with the line status heading, which takes the COM
 * number and the device.
 */
#include "line_messages.h"

#include "monitor/ui_text.h"

namespace rz {

namespace {

const char* Problem_key(Port_problem problem) {
    switch (problem) {
    case Port_problem::Not_found:
        return "Msg.port.not_found";
    case Port_problem::No_permission:
        return "Msg.port.no_permission";
    case Port_problem::In_use:
        return "Msg.port.in_use";
    case Port_problem::Not_serial:
        return "Msg.port.not_serial";
    case Port_problem::Gone:
        return "Msg.port.gone";
    // Any problem without a case of its own gets the generic text.
    default:
        return "Msg.port.other";
    }
}

QString Why(Port_problem problem, const QString& reason, bool english) {
    QString why = Ui_text(Problem_key(problem), english);
    if (!reason.isEmpty()) why += QStringLiteral(" (") + reason + QLatin1Char(')');
    return why;
}

} // namespace

QString Port_problem_text(const QString& device, Port_problem problem, const QString& reason,
                          bool english) {
    return device + QStringLiteral(": ") + Why(problem, reason, english);
}

QString Line_status_text(int com_number, const QString& device, Port_problem problem,
                         const QString& reason, bool english) {
    // The heading's first placeholder takes the COM number and the second takes the device.
    return Ui_text("Msg.line_status", english).arg(com_number).arg(device) + QStringLiteral(": ") +
           Why(problem, reason, english);
}

} // namespace rz
