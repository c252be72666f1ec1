#pragma once
// The two ways out for a composed report: one print job on a printer, or a PDF file.

#include <QString>

#include "report/report_lines.h"

namespace rz {

struct Print_job {
    enum Status { Printed, No_printer, Failed };
    Status status;
    QString printer; // the printer used or asked for
    int pages = 0;   // painted, when printed
};

// Prints at high resolution as one job named doc_name, to the printer of that name or, with
// an empty name, to the system's default printer. No dialog is shown.
Print_job Print_report(const Report& report, const QString& printer_name, const QString& doc_name);

struct Pdf_file {
    bool written;
    QString error; // the system's reason when not written
    int pages = 0;
};

// Writes the report to path on A4 as a whole: a failure leaves no half-written file and an
// earlier file of that name untouched.
Pdf_file Save_report_pdf(const Report& report, const QString& path, const QString& title);

} // namespace rz
