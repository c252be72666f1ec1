#pragma once
// When the report cannot be printed the user is told so and may keep it as a PDF file
// instead: the message, the file name and the failure to write it.

#include <QString>

#include "core/language.h"
#include "report/report_output.h"

class QWidget;

namespace rz {

// Says why the job did not print and asks whether to save a PDF instead; true for yes.
// The message box is "NoPrinterBox", its buttons "SavePdfButton" and "CancelButton".
bool Offer_pdf(QWidget* parent, Language language, const Print_job& job);

// The file to save to, ".pdf" added to a name typed without it; empty when cancelled.
// The dialog is "PdfFileDialog".
QString Ask_pdf_path(QWidget* parent, Language language);

void Show_pdf_not_written(QWidget* parent, Language language, const QString& path,
                          const QString& reason);

} // namespace rz
