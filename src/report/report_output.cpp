#include "report/report_output.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "report/report_painter.h"
#include "settings/whole_file.h"

namespace rz {

namespace {

// Wide enough margins for any printer's edge, narrow enough for the 86 columns of the
// 10-point lines on A4.
constexpr qreal Pdf_margin_mm = 10;

QPrinterInfo Chosen_printer(const QString& printer_name) {
    return printer_name.isEmpty() ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(printer_name);
}

} // namespace

Print_job Print_report(const Report& report, const QString& printer_name, const QString& doc_name) {
    const QPrinterInfo info = Chosen_printer(printer_name);
    if (info.isNull()) return {Print_job::No_printer, printer_name};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(doc_name);
    const int pages = Paint_report(report, printer);
    if (pages == 0 || printer.printerState() == QPrinter::Error)
        return {Print_job::Failed, info.printerName()};
    return {Print_job::Printed, info.printerName(), pages};
}

Pdf_file Save_report_pdf(const Report& report, const QString& path, const QString& title) {
    // Made in memory first: only a finished document replaces the file.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("RADUZEZE"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(Pdf_margin_mm, Pdf_margin_mm, Pdf_margin_mm, Pdf_margin_mm),
                              QPageLayout::Millimeter);
        pages = Paint_report(report, writer);
    }
    if (pages == 0) return {false, QStringLiteral("the report could not be drawn")};
    if (const std::optional<QString> reason = Write_whole_file(path, pdf)) return {false, *reason};
    return {true, QString(), pages};
}

} // namespace rz
