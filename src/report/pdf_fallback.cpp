/*
 * Three message steps of the print fallback, which the caller uses in order: Offer_pdf asks
 * whether to save instead of printing, Ask_pdf_path picks the file, and Show_pdf_not_written
 * reports a failed write. Each box, dialog and added button gets the fixed object name the header
 * gives, and the PDF folder is read from and written back to the recent folders under
 * File_kind::Report_pdf.
 */
#include "report/pdf_fallback.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/texts.h"
#include "widgets/recent_folders.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// Adds a button in the given role and names it, with its caption as its accessible name.
QPushButton* Add_button(QMessageBox& box, const char* name, const QString& caption,
                        QMessageBox::ButtonRole role) {
    QPushButton* button = box.addButton(caption, role);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    return button;
}

} // namespace

bool Offer_pdf(QWidget* parent, Language language, const Print_job& job) {
    // Any status other than No_printer gets the failed text, with the printer's name filled into
    // its placeholder.
    const QString text = job.status == Print_job::No_printer
                             ? Ui_text("Msg.no_printer.text", language)
                             : Ui_text("Msg.print_failed.text", language).arg(job.printer);
    QMessageBox box(QMessageBox::Warning, Ui_text("Msg.no_printer.title", language), text,
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("NoPrinterBox"));
    QPushButton* save = Add_button(box, "SavePdfButton", Ui_text("Msg.no_printer.save", language),
                                   QMessageBox::AcceptRole);
    QPushButton* cancel = Add_button(
        box, "CancelButton", Ui_text("Msg.no_printer.cancel", language), QMessageBox::RejectRole);
    // Enter picks save and Escape picks cancel; the answer is yes only when save is the button
    // clicked.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}

QString Ask_pdf_path(QWidget* parent, Language language) {
    // The suggested file name is placed in the folder last used for report PDFs.
    QFileDialog dialog(
        parent, Ui_text("Report.save_title", language),
        QDir(Start_folder(File_kind::Report_pdf)).filePath(Ui_text("Report.file_name", language)),
        QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PdfFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = dialog.selectedFiles().constFirst();
    // The folder is stored before the suffix is added and before anything is written, so it is
    // kept even when the write later fails.
    Remember_folder(File_kind::Report_pdf, path);
    // The default suffix is not added to a name with a dot in it ("plant.2024").
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    return path;
}

void Show_pdf_not_written(QWidget* parent, Language language, const QString& path,
                          const QString& reason) {
    QMessageBox box(QMessageBox::Warning, Ui_text("Msg.no_printer.title", language),
                    Ui_text("Msg.write_failed.text", language).arg(path, reason), QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("PdfNotWrittenBox"));
    box.exec();
}

} // namespace rz
