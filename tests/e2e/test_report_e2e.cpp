// The report from the setup window's menu: notes kept while the window is open and gone
// with it, printing offered in setup mode and offline only, one job through the print
// system's default queue; with the write journal ticked, the session's writes at its end as
// the journal file has them.
#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "../report/pdf_tools.h"
#include "report/print_configuration.h"
#include "report/report_output.h"
#include "settings/journal_file.h"
#include "widgets/ui_text.h"

#include "../report/print_queue.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

// Types `notes` into the next notes dialog and presses OK; `shown` gets what it held.
void Answer_notes(const QString& notes, QString* shown) {
    QTimer::singleShot(30, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "Note") return Answer_notes(notes, shown);
        auto* text = modal->findChild<QLineEdit*>("Text1");
        *shown = text->text();
        text->setText(notes);
        modal->findChild<QPushButton*>("OKButton")->click();
    });
}

// The one PDF the print queue made since `before` was taken; empty when none came.
QString New_pdf(const QMap<QString, QDateTime>& before) {
    QStringList printed;
    (void)QTest::qWaitFor(
        [&] {
            printed = Pdf_files(Output_folder()).keys();
            for (const QString& old : before.keys())
                printed.removeAll(old);
            return printed.size() == 1;
        },
        60000);
    return printed.size() == 1 ? printed.first() : QString();
}

} // namespace

class Test_report_e2e : public QObject {
    Q_OBJECT
private slots:
    void notes_and_printing_from_the_menu() {
        const QString problem = Queue_problem();
        if (!problem.isEmpty())
            QFAIL(qPrintable(problem + ": run scripts/print-queue.sh before the tests"));
        Sim_process sim({"--addr", "7", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {7}, 1);
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 7);
        QVERIFY(window);
        auto* print = window->control<QAction>("SConf");
        QVERIFY(!print->isEnabled());

        QString shown;
        Answer_notes("Silo 3", &shown);
        window->control<QAction>("Nota")->trigger();
        QCOMPARE(shown, QString());
        Answer_notes("Silo 3, plant B", &shown);
        window->control<QAction>("Nota")->trigger();
        QCOMPARE(shown, QString("Silo 3"));

        window->Command1()->click();
        QVERIFY(print->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!Field(window, "Capac").isEmpty(), 3000);
        const QSet<QString> jobs = Completed_jobs();
        const auto files = Pdf_files(Output_folder());
        print->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Completed_jobs().subtract(jobs).size(), 1, 60000);
        const QString printed = New_pdf(files);
        QVERIFY(!printed.isEmpty());
        QFile::remove(printed);
        window->Command1()->click();
        QVERIFY(!print->isEnabled());

        // The notes go with the window.
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        window = Open_setup(app, 7);
        QVERIFY(window);
        Answer_notes("", &shown);
        window->control<QAction>("Nota")->trigger();
        QCOMPARE(shown, QString());
    }

    // Every write the session journaled is on the paper with its time, register, values and
    // outcome; the file and the report tell the same story.
    void the_sessions_writes_at_the_reports_end() {
        const QString problem = Queue_problem();
        if (!problem.isEmpty())
            QFAIL(qPrintable(problem + ": run scripts/print-queue.sh before the tests"));
        Sim_process sim({"--addr", "7", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {7}, 1);
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 7);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filter = window->control<QLineEdit>("Filtro");
        filter->setFocus();
        filter->selectAll();
        QTest::keyClicks(filter, "7");
        window->control<QPushButton>("Command13")->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->outcome(), QString("Parameters written"), 3000);

        std::vector<Journal_line> journal;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QDate today = QDate::currentDate();
                journal = Read_journal(folder.path(), today.addDays(-1), today.addDays(1));
                return !journal.empty();
            }(),
            5000);

        // The report as printing composes it, from the session the controller kept, written
        // by the program itself: a PDF through the print system has no text to read back.
        const Session_writes writes = app.setup()->session_writes();
        QCOMPARE(int(writes.lines.size()), int(journal.size()));
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours.pdf");
        QVERIFY(Save_report_pdf(Configuration_report(window, Language::English, "", &writes), ours,
                                "PRINT CONFIGURATION")
                    .written);
        const QString text = Pdf_text(ours);
        QVERIFY2(text.contains(Ui_text("Report.writes_heading", Language::English)),
                 qPrintable(text));
        const QStringList paper = text.split('\n');
        for (const Journal_line& line : journal) {
            const QString time = line.time.toString("HH:mm:ss");
            const QString reg =
                QStringLiteral("reg. %1:")
                    .arg(QStringLiteral("%1").arg(line.reg, 4, 16, QChar('0')).toUpper());
            const auto head = std::find_if(paper.begin(), paper.end(), [&](const QString& l) {
                return l.contains(time) && l.contains(reg);
            });
            QVERIFY2(head != paper.end(), qPrintable(time + " " + reg + "\n" + text));
            QVERIFY2(head->contains(line.after.section(' ', 0, 0)), qPrintable(*head));
            QVERIFY2(text.contains(line.outcome), qPrintable(text));
        }

        // Ticked in the menu, printing sends that report: as many pages as ours.
        window->control<QAction>("SJour")->setChecked(true);
        const QSet<QString> jobs = Completed_jobs();
        const auto files = Pdf_files(Output_folder());
        window->control<QAction>("SConf")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Completed_jobs().subtract(jobs).size(), 1, 60000);
        const QString printed = New_pdf(files);
        QVERIFY(!printed.isEmpty());
        QCOMPARE(Pdf_pages(printed), Pdf_pages(ours));
        QFile::remove(printed);

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }
};

QTEST_MAIN(Test_report_e2e)
#include "test_report_e2e.moc"
