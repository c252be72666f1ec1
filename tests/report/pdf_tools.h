#pragma once
// Test helper: what a PDF file holds, read with poppler-utils (installed by
// scripts/install-deps.sh).

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace rz::test {

// Runs a program to its end; its standard output, or a null string when it failed.
QString Run(const QString& program, const QStringList& arguments);

// pdftotext -layout: the text in its columns, pages separated by form feeds.
QString Pdf_text(const QString& path);
// A word of the text and its box on the page, in points from the top left.
struct Pdf_word {
    QString text;
    QRectF box;
};
// The words of the first page, line by line (a line is the words of one baseline).
QList<QList<Pdf_word>> Pdf_lines(const QString& path);

// pdfinfo's "Pages:", -1 when unreadable.
int Pdf_pages(const QString& path);
// pdftoppm at 50 dpi: the first page as a picture, saved beside as png_path too.
QImage Pdf_first_page(const QString& path, const QString& png_path);
// Pixels darker than mid-grey.
int Dark_pixels(const QImage& image);

// The line of text that contains `part`; empty when none does.
QString Line_containing(const QString& text, const QString& part);

} // namespace rz::test
