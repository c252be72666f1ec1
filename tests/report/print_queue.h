#pragma once
// Test helper: the print system's queue "PDF" (cups-pdf) that scripts/print-queue.sh sets up
// as the default printer, its finished jobs and the folder its PDF files go to.

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>

namespace rz::test {

inline const QString Queue = "PDF";

// Empty when the queue is there and is the default printer; otherwise what is wrong.
QString Queue_problem();

// The ids of the queue's completed jobs ("PDF-12").
QSet<QString> Completed_jobs();

// Where cups-pdf puts the files of the user running the test: its "Out" setting with
// ${HOME} as this user's home.
QString Output_folder();

// The PDF files in the folder with the time each was last written.
QMap<QString, QDateTime> Pdf_files(const QString& folder);

} // namespace rz::test
