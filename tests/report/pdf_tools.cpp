/*
 * Wraps the pdftotext, pdfinfo and pdftoppm command-line tools for report tests, turning a PDF
 * into text, words grouped by line, a page count or a first-page image. Each tool runs through
 * Run, whose null result marks failure; callers turn that into an empty list, -1 or a null image.
 */
#include "pdf_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "child_process.h"

namespace rz::test {

// Output is read back from a file in a temporary directory; a failed start, a run not ending in
// the wait or a non-zero exit gives a null string.
QString Run(const QString& program, const QStringList& arguments) {
    QTemporaryDir dir;
    Child_process process;
    // The tools' own words (lpstat's "scheduler is running") are read: keep them untranslated.
    process.set_environment({QStringLiteral("LC_ALL=C")});
    const QString out = dir.filePath(QStringLiteral("out"));
    if (!process.start(program, arguments, out, QStringLiteral("/dev/null")) ||
        !process.wait_for_end(30000) || process.exit_code() != 0)
        return QString();
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    // Not null even when the program printed nothing: null means it failed.
    return QString::fromUtf8(file.readAll()) + QLatin1String("");
}

QString Pdf_text(const QString& path) {
    return Run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
}

QList<QList<Pdf_word>> Pdf_lines(const QString& path) {
    // -bbox gives HTML with one tag per word and its box, for page 1 only.
    const QString html = Run("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    const QRegularExpression word_tag(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<QList<Pdf_word>> lines;
    qreal baseline = -1;
    for (const QRegularExpressionMatch& m : word_tag.globalMatch(html)) {
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // Words come in reading order; a new line starts lower down.
        if (lines.isEmpty() || box.bottom() > baseline + 0.5) lines.append(QList<Pdf_word>());
        baseline = box.bottom();
        lines.last().append(Pdf_word{m.captured(5), box});
    }
    return lines;
}

int Pdf_pages(const QString& path) {
    const QString info = Run("pdfinfo", {path});
    const QRegularExpressionMatch pages =
        QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption).match(info);
    // -1 means pdfinfo failed or printed no Pages line.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QImage Pdf_first_page(const QString& path, const QString& png_path) {
    // pdftoppm adds the ".png" itself.
    QString root = png_path;
    // Removing the four characters of ".png" leaves the root that pdftoppm extends back into
    // png_path.
    root.chop(4);
    if (Run("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", path, root})
            .isNull())
        return QImage();
    return QImage(png_path);
}

// Counts pixels whose gray level is below 128; an empty image gives 0.
int Dark_pixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

QString Line_containing(const QString& text, const QString& part) {
    for (const QString& line : text.split('\n'))
        if (line.contains(part)) return line;
    return QString();
}

} // namespace rz::test
