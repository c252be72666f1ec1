/*
 * Composes the configuration report and sends it to a printer, falling back to a PDF file. The
 * order is Print_report, then on failure Offer_pdf, Ask_pdf_path and Save_report_pdf, and on a
 * write error Show_pdf_not_written. The outcome names where the report went; every refusal or
 * failure ends as Not_printed.
 */
#include "report/print_configuration.h"

#include "core/texts.h"
#include "report/pdf_fallback.h"
#include "report/report_composer.h"
#include "report/report_output.h"
#include "report/session_writes_section.h"
#include "report/window_report_source.h"
#include "widgets/ui_text.h"

namespace rz {

Report Configuration_report(const QWidget* form1, Language language,
                            const std::string& report_notes, const Session_writes* writes) {
    // The session's writes are appended after the last section, and only when a journal is passed.
    Report report = Compose_report(Window_report_source(form1, language, report_notes));
    if (writes) Add_session_writes(report, *writes, language);
    return report;
}

Report_outcome Print_configuration_report(QWidget* form1, Language language,
                                          const std::string& report_notes,
                                          const QString& printer_name,
                                          const Session_writes* writes) {
    const Report report = Configuration_report(form1, language, report_notes, writes);
    // The job's name is what the print queue and its PDF files show.
    const QString title = Ui_text("Report.title", language);
    const Print_job job = Print_report(report, printer_name, title);
    if (job.status == Print_job::Printed) return {Report_outcome::Printed, job.printer, job.pages};

    // A refused offer and a cancelled file dialog both report the printer. A failed write reports
    // the file path instead.
    if (!Offer_pdf(form1, language, job)) return {Report_outcome::Not_printed, job.printer};
    const QString path = Ask_pdf_path(form1, language);
    if (path.isEmpty()) return {Report_outcome::Not_printed, job.printer};
    const Pdf_file pdf = Save_report_pdf(report, path, title);
    if (!pdf.written) {
        Show_pdf_not_written(form1, language, path, pdf.error);
        return {Report_outcome::Not_printed, path};
    }
    return {Report_outcome::Saved_as_pdf, path, pdf.pages};
}

} // namespace rz
