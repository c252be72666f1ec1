/*
 * Builds the port-problem messages from catalogue texts picked by the kind of problem, adding the
 * system's reason in parentheses when there is one. Port_problem_text adds a second line with a
 * remedy where the platform has one. Line_status_text puts the status template, filled with the
 * port number and device, in front.
 */
#include "line_messages.h"

#include "widgets/ui_text.h"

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
    case Port_problem::Bad_address:
        return "Msg.port.bad_address";
    case Port_problem::Unknown_host:
        return "Msg.port.unknown_host";
    case Port_problem::Refused:
        return "Msg.port.refused";
    case Port_problem::No_answer:
        return "Msg.port.no_answer";
    case Port_problem::Settings_refused:
        return "Msg.port.settings_refused";
    // Any problem not named above gets the generic text.
    default:
        return "Msg.port.other";
    }
}

// What the user can do about it, where the platform gives a fixed answer: on Linux serial
// devices belong to the dialout group, and a new membership counts from the next login.
QString Remedy(Port_problem problem, Language language) {
#ifdef Q_OS_LINUX
    if (problem == Port_problem::No_permission)
        return Ui_text("Msg.port.no_permission.linux", language);
#else
    // Other platforms have no remedy, and Q_UNUSED keeps the unused parameters from raising
    // warnings.
    Q_UNUSED(problem);
    Q_UNUSED(language);
#endif
    return {};
}

QString Why(Port_problem problem, const QString& reason, Language language) {
    QString why = Ui_text(Problem_key(problem), language);
    // An empty reason adds nothing, so the text never ends in empty parentheses.
    if (!reason.isEmpty()) why += QStringLiteral(" (") + reason + QLatin1Char(')');
    return why;
}

} // namespace

QString Port_problem_text(const QString& device, Port_problem problem, const QString& reason,
                          Language language) {
    const QString remedy = Remedy(problem, language);
    const QString text = device + QStringLiteral(": ") + Why(problem, reason, language);
    // With no remedy the message is a single line; otherwise the remedy follows after a newline.
    return remedy.isEmpty() ? text : text + QLatin1Char('\n') + remedy;
}

QString Line_status_text(int com_number, const QString& device, Port_problem problem,
                         const QString& reason, Language language) {
    // Each arg call fills the lowest-numbered placeholder left, so the number goes in before the
    // device.
    return Ui_text("Msg.line_status", language).arg(com_number).arg(device) + QStringLiteral(": ") +
           Why(problem, reason, language);
}

} // namespace rz
