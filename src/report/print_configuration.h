#pragma once
// The menu entry "SConf" ("Stampa Configurazione" / "Print Configuration") of the setup
// window: the configuration as the window shows it, straight to the printer.

#include <QString>
#include <string>

#include "core/language.h"
#include "report/report_lines.h"
#include "settings/session_journal.h"

class QWidget;

namespace rz {

struct Report_outcome {
    enum Kind { Printed, Saved_as_pdf, Not_printed };
    Kind kind;
    QString where; // the printer or the PDF file
    int pages = 0;
};

// The report as printed: form1's captions and values with today's date and the notes, and
// with writes, the session's write journal at its end.
Report Configuration_report(const QWidget* form1, Language language,
                            const std::string& report_notes, const Session_writes* writes);

// Composes the report from form1's captions and values, with today's date and the notes,
// and prints it without a dialog to printer_name, the system's default printer when empty.
// Without that printer, or when the job fails, the user is told and offered a PDF file of
// the same report. Never ends the program; messages are in the window's language.
// With writes, the report ends with the session's write journal.
Report_outcome Print_configuration_report(QWidget* form1, Language language,
                                          const std::string& report_notes,
                                          const QString& printer_name = QString(),
                                          const Session_writes* writes = nullptr);

} // namespace rz
