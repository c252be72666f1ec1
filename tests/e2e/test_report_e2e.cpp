// The report from the setup window's menu: notes kept while the window is open and gone
// with it, printing offered in setup mode and offline only, one job through the print
// system's default queue.
#include <QAction>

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
        QStringList printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                printed = Pdf_files(Output_folder()).keys();
                for (const QString& old : files.keys())
                    printed.removeAll(old);
                return printed.size() == 1;
            }(),
            10000);
        QFile::remove(printed.first());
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
};

QTEST_MAIN(Test_report_e2e)
#include "test_report_e2e.moc"
