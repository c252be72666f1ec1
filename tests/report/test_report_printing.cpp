// Printing from the setup window through the real print system: the default printer is the
// cups-pdf queue "PDF" that scripts/print-queue.sh adds, so the printed pages come back as a
// PDF file that can be read and looked at.

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "../setup_ui/open_form1.h"
#include "pdf_tools.h"
#include "print_queue.h"
#include "report/print_configuration.h"
#include "report/report_composer.h"
#include "report/report_output.h"
#include "report/window_report_source.h"

using namespace rz;
using namespace rz::test;

namespace {

QStringList New_files(const QMap<QString, QDateTime>& before,
                      const QMap<QString, QDateTime>& after) {
    QStringList files;
    for (auto file = after.begin(); file != after.end(); ++file)
        if (!before.contains(file.key()) || before.value(file.key()) != file.value())
            files << file.key();
    return files;
}

// The leader of each line that has one: its character and length, line by line. The print
// system hands the pages to cups-pdf as PostScript and the fonts come back as Type 3 fonts
// that pdftotext cannot name (it shows some other character for each glyph, and a blank
// for one of them), but a run of one glyph still reads as a run: the leaders tell whether
// every label and value came out as long as in the report.
QList<QPair<QChar, int>> Leaders(const QString& text) {
    QList<QPair<QChar, int>> leaders;
    for (const QString& line : text.split('\n')) {
        QPair<QChar, int> longest{QChar(), 0};
        for (qsizetype at = 0; at < line.size();) {
            qsizetype end = at;
            while (end < line.size() && line[end] == line[at])
                ++end;
            if (line[at] != ' ' && end - at > longest.second) longest = {line[at], int(end - at)};
            at = end;
        }
        if (longest.second >= 5) leaders << longest;
    }
    return leaders;
}

} // namespace

class Test_report_printing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString problem = Queue_problem();
        if (!problem.isEmpty())
            QFAIL(qPrintable(problem + ": run scripts/print-queue.sh before the tests"));
    }

    // One job for one report, finished by the queue, and one PDF file from it holding the
    // window's texts on pages that are not blank.
    void prints_from_the_window() {
        const QString folder = Output_folder();
        const QSet<QString> jobs_before = Completed_jobs();
        const QMap<QString, QDateTime> files_before = Pdf_files(folder);

        auto window = Open_form1(Language::English);
        Set_controls(*window, "Capac=   3000;Set1=   750;NeLor1=2;ModSer=-1");
        const Report_outcome outcome =
            Print_configuration_report(window.get(), Language::English, "Silo 3");
        QCOMPARE(outcome.kind, Report_outcome::Printed);
        QCOMPARE(outcome.where, Queue);
        QVERIFY(outcome.pages >= 1);

        // The queue converts and writes the file on its own time: look every 150 ms.
        QSet<QString> jobs;
        QStringList files;
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && (jobs.isEmpty() || files.isEmpty())) {
            QTest::qWait(150);
            jobs = Completed_jobs() - jobs_before;
            files = New_files(files_before, Pdf_files(folder));
        }
        // A second job would still wait in the queue: once it is empty, all there was is done.
        const bool emptied =
            QTest::qWaitFor([] { return Run("lpstat", {"-o"}).trimmed().isEmpty(); },
                            int(deadline.remainingTime()));
        jobs = Completed_jobs() - jobs_before;
        files = New_files(files_before, Pdf_files(folder));
        const QString state = Run("lpstat", {"-t"}) + "\nfolder " + folder;
        QVERIFY2(emptied, qPrintable("the queue kept jobs:\n" + state));
        QVERIFY2(jobs.size() == 1, qPrintable("completed jobs: " +
                                              QStringList(jobs.values()).join(' ') + "\n" + state));
        QVERIFY2(files.size() == 1, qPrintable("new files: " + files.join(' ') + "\n" + state));
        const QString printed = files[0];

        QCOMPARE(Pdf_pages(printed), outcome.pages);
        // The same report written by the program itself reads as the window shows.
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours.pdf");
        const Report report =
            Compose_report(Window_report_source(window.get(), Language::English, "Silo 3"));
        QVERIFY(Save_report_pdf(report, ours, "PRINT CONFIGURATION").written);
        const QString our_text = Pdf_text(ours);
        QVERIFY(Line_containing(our_text, "Date ").trimmed().endsWith(" Silo 3"));
        QVERIFY(Line_containing(our_text, "Total capacity of transducers").endsWith("   3000"));
        QVERIFY(Line_containing(our_text, "Setpoint 1 value ").endsWith("   750"));
        // NeLor1 on its third entry; ModSer with nothing selected ends in its dots.
        QVERIFY(our_text.contains(QRegularExpression("Operating mode\\.+ Peak H")));
        QVERIFY(Line_containing(our_text, "Serial port mode ").trimmed().endsWith("."));
        const auto printed_leaders = Leaders(Pdf_text(printed));
        const auto our_leaders = Leaders(our_text);
        QCOMPARE(our_leaders.size(), 45);
        QCOMPARE(printed_leaders.size(), our_leaders.size());
        for (qsizetype i = 0; i < our_leaders.size(); ++i) {
            QCOMPARE(printed_leaders[i].second, our_leaders[i].second);
            QCOMPARE(printed_leaders[i].first, printed_leaders[0].first);
        }

        const QString png = QDir::current().filePath("printed_report_page1.png");
        const QImage page = Pdf_first_page(printed, png);
        QVERIFY2(!page.isNull(), "pdftoppm gave no picture");
        const int dark = Dark_pixels(page);
        const int all = page.width() * page.height();
        QVERIFY2(dark > all / 200 && dark < all / 5,
                 qPrintable(QString("%1 dark pixels of %2 in %3").arg(dark).arg(all).arg(png)));
        QFile::remove(printed);
    }
};

QTEST_MAIN(Test_report_printing)
#include "test_report_printing.moc"
