// The report as the program writes it to a PDF file, read back as text: the texts in their
// columns, bold and regular faces of one fixed-pitch family, page breaks that lose no line
// and leave no empty page, and a file that cannot be written.

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "core/texts.h"
#include "pdf_tools.h"
#include "report/report_composer.h"
#include "report/report_output.h"
#include "report/report_painter.h"

using namespace rz;
using namespace rz::test;

namespace {

const std::map<std::string, std::string> Values = {
    {"IndStr", " 15"},   {"Set1", "   500"},   {"Ingresso1", "1"}, {"Capac", "   1000"},
    {"Filtro", " 5"},    {"RiRis", "  5"},     {"Baud", "9600"},   {"NeLor1", ""},
    {"FsAna", "  1000"}, {"RifZero", "     0"}};

Report Compose(Language language, const std::string& notes = "Plant 7 north") {
    Report_source source;
    source.language = language;
    source.date = "31/12/2024";
    source.notes = notes;
    source.caption = [language](std::string_view name) {
        return Text("Form1." + std::string(name), language);
    };
    source.value = [](std::string_view field) {
        const auto found = Values.find(std::string(field));
        return found != Values.end() ? found->second : std::string("x");
    };
    return Compose_report(source);
}

QString Dotted(const char* label, int dots, const char* value) {
    return QString::fromUtf8(label) + QString(dots, '.') + ' ' + QString::fromUtf8(value);
}

// The lines of text that are not blank.
QStringList Printed_lines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines << line;
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_report_pdf : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString Save(Language language, const QString& name) {
        const QString path = dir_.filePath(name);
        const Pdf_file pdf = Save_report_pdf(Compose(language), path, "PRINT CONFIGURATION");
        if (!pdf.written) qFatal("not written: %s", qPrintable(pdf.error));
        return path;
    }

private slots:
    void texts_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << Language::English
                                 << QStringList{
                                        "PRINT CONFIGURATION",
                                        "Date 31/12/2024 Plant 7 north",
                                        "Status Instrument",
                                        "Relay Outputs   Out 1",
                                        Dotted("Input 1 status", 64, "1"),
                                        Dotted("Device address", 62, " 15"),
                                        Dotted("Total capacity of transducers", 43, "   1000"),
                                        Dotted("Digital filter value ", 56, " 5"),
                                        // NeLor1 with nothing selected
                                        "Operating mode" + QString(65, '.'),
                                        Dotted("Response delay (SLAVE or MODBUS mode only  in "
                                               "1/100 sec)",
                                               20, "  5"),
                                    };
        QTest::newRow("Italian") << Language::Italian
                                 << QStringList{
                                        "STAMPA CONFIGURAZIONE",
                                        "Data 31/12/2024 Plant 7 north",
                                        "Stato Strumento",
                                        "Config. Uscite   Out 2",
                                        Dotted("Stato Ingresso 1", 62, "1"),
                                        Dotted("Ritardo risposta in modalità Slave  in 1/100 sec)",
                                               27, "  5"),
                                        Dotted("Baud Rate ", 65, "9600"),
                                    };
    }
    // What the PDF reads, line by line. Blanks are compared as one: pdftotext guesses the
    // blanks between words from their distance and may drop one; columns are checked apart.
    void texts() {
        QFETCH(Language, language);
        QFETCH(QStringList, lines);
        const QString text =
            Pdf_text(Save(language, language == Language::English ? "english.pdf" : "italian.pdf"));
        QVERIFY2(!text.isNull(), "pdftotext failed");
        QStringList read;
        for (const QString& line : text.split('\n'))
            read << line.simplified();
        for (const QString& line : lines)
            QVERIFY2(read.contains(line.simplified()), qPrintable(line + " in\n" + text));
    }

    void columns_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Italian") << Language::Italian;
    }
    // Where the words are on the page: every label and heading starts in one column, every
    // value ends in one column 80 characters further, and the 12-point title starts its
    // 34 blanks from the left edge.
    void columns() {
        QFETCH(Language, language);
        const auto lines = Pdf_lines(Save(language, "columns.pdf"));
        QCOMPARE(lines.size(), 54);
        qreal column_width = 0;
        QList<qreal> starts, ends;
        for (const auto& line : lines) {
            starts << line.first().box.left();
            const auto dotted = std::find_if(line.begin(), line.end(), [](const Pdf_word& word) {
                return word.text.contains("..");
            });
            if (dotted == line.end()) continue;
            column_width = dotted->box.width() / dotted->text.size();
            // A line whose list has nothing selected ends in its dots, one short.
            if (!line.last().text.endsWith('.')) ends << line.last().box.right();
        }
        QVERIFY(column_width > 0);
        const qreal label_start = starts[1]; // the date line
        for (qsizetype i = 1; i < starts.size(); ++i)
            QVERIFY2(qAbs(starts[i] - label_start) < 0.1, qPrintable(lines[i].first().text));
        QVERIFY(ends.size() > 40);
        for (const qreal end : ends)
            QVERIFY(qAbs(end - ends.first()) < 0.1);
        QVERIFY(qAbs((ends.first() - label_start) / column_width - 80) < 0.01);
        // From column 1: the title's 34 blanks at 12 points, the labels' 6 at 10 points.
        // Glyph boxes are a little wider than the advance: a quarter column is close enough to
        // tell one blank more or less, or the title at 10 points.
        const qreal title_offset = (starts[0] - label_start) / column_width;
        QVERIFY2(qAbs(title_offset - (34 * 1.2 - 6)) < 0.25,
                 qPrintable(QString::number(title_offset)));
    }

    // One fixed-pitch family, its bold face for the title, headings and values.
    void bold_and_regular_faces() {
        const QString fonts = Run("pdffonts", {Save(Language::English, "fonts.pdf")});
        QVERIFY2(!fonts.isNull(), "pdffonts failed");
        QStringList names; // without the subset's tag ("ABCDEF+")
        for (const QString& line : fonts.split('\n').mid(2))
            if (!line.trimmed().isEmpty()) names << line.section(' ', 0, 0).section('+', -1);
        QCOMPARE(names.size(), 2);
        const QStringList bold = names.filter("Bold");
        QCOMPARE(bold.size(), 1);
        names.removeOne(bold[0]);
        QVERIFY2(bold[0].startsWith(names[0].section('-', 0, 0)), qPrintable(fonts));
    }

    // A short page takes a few lines each: every line printed once, in order, on pages
    // that all hold text.
    void page_breaks() {
        const QString path = dir_.filePath("short_pages.pdf");
        int pages = 0;
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QSizeF(210, 100), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            pages = Paint_report(Compose(Language::English), writer);
        }
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(Pdf_pages(path), pages);
        QStringList page_texts = Pdf_text(path).split('\f');
        QCOMPARE(page_texts.takeLast().trimmed(), QString()); // after the last form feed
        QCOMPARE(page_texts.size(), pages);
        for (const QString& page : page_texts)
            QVERIFY(!page.trimmed().isEmpty());

        const QStringList one_page = Printed_lines(Pdf_text(Save(Language::English, "one.pdf")));
        QStringList broken;
        for (const QString& page : page_texts)
            broken << Printed_lines(page);
        // 1 title, 1 date line, 7 headings, 45 parameter lines.
        QCOMPARE(one_page.size(), 54);
        QCOMPARE(broken.size(), one_page.size());
        for (qsizetype i = 0; i < broken.size(); ++i)
            QCOMPARE(broken[i].trimmed(), one_page[i].trimmed());
    }

    void a4_report_is_one_page() {
        const QString path = dir_.filePath("a4.pdf");
        const Pdf_file pdf =
            Save_report_pdf(Compose(Language::Italian), path, "STAMPA CONFIGURAZIONE");
        QVERIFY(pdf.written);
        QCOMPARE(pdf.pages, 1);
        QCOMPARE(Pdf_pages(path), 1);
        QCOMPARE(Run("pdfinfo", {path}).contains(QRegularExpression("Title:\\s+STAMPA")), true);
    }

    // A file that cannot be written says why and leaves nothing behind.
    void unwritable_file() {
        const QString path = dir_.filePath("no_such_folder/report.pdf");
        const Pdf_file pdf =
            Save_report_pdf(Compose(Language::English), path, "PRINT CONFIGURATION");
        QVERIFY(!pdf.written);
        QVERIFY(!pdf.error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(Test_report_pdf)
#include "test_report_pdf.moc"
