// Leaving setup mode with a group changed and not sent: the window asks, over the real line
// to raduzeze-sim, and does what the answer says to the instrument's registers.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/app_controller.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "setup/setup_controller.h"
#include "setup/ui/form1.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

// The parameters block written to the instrument: its write request.
const QString Parameters_write = QStringLiteral("1011000005");
const QString Parameters_read = QStringLiteral(":060311000005");

bool In_setup_mode(Form1* window) {
    return window->SSTab1()->isVisible();
}

} // namespace

class Test_unsent_changes_e2e : public QObject {
    Q_OBJECT
private slots:
    void exit_setup_asks_about_unsent_changes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("still_in_setup");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("filter_after");
        QTest::newRow("Cancel keeps setup mode and the change")
            << "AbortButton" << true << 0 << "7";
        QTest::newRow("Discard leaves it as it did, unsent") << "CancelButton" << false << 0 << "5";
        QTest::newRow("Send now writes it, then leaves") << "OKButton" << false << 1 << "7";
    }
    void exit_setup_asks_about_unsent_changes() {
        QFETCH(QString, button);
        QFETCH(bool, still_in_setup);
        QFETCH(int, writes);
        QFETCH(QString, filter_after);
        Sim_process sim({"--addr", "6", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {6});
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 6);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filtro = window->control<QLineEdit>("Filtro");
        filtro->setFocus();
        filtro->selectAll();
        QTest::keyClicks(filtro, "7");
        QVERIFY(window->control("Shape10")->isVisible());

        QString note;
        Next_modal_answer asked(button, [&note](QWidget* dialog) {
            note = dialog->findChild<QLabel*>("Note")->text();
        });
        window->Command1()->click();
        QTRY_VERIFY(asked.answered());
        QCOMPARE(note, QString("Modificati e non scritti sullo strumento: parametri"));
        QCOMPARE(In_setup_mode(window), still_in_setup);
        // Acknowledged: the marker is out, though out of sight with the tabs.
        if (writes > 0) QTRY_VERIFY_WITH_TIMEOUT(window->control("Shape10")->isHidden(), 3000);
        // The simulator logs a frame once it has answered it.
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, Parameters_write), writes, 3000);

        // What the instrument holds, as setup mode reads it on coming back.
        if (!still_in_setup) {
            const int reads = Requests(sim).filter(Parameters_read).size();
            window->Command1()->click();
            window->SSTab1()->setCurrentIndex(2);
            QTRY_VERIFY_WITH_TIMEOUT(Requests(sim).filter(Parameters_read).size() > reads, 3000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), filter_after, 3000);
        QCOMPARE(Sent(sim, Parameters_write), writes);
    }

    // A change typed back to what the instrument holds leaves nothing to ask about.
    void nothing_asked_once_typed_back() {
        Sim_process sim({"--addr", "6", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {6});
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 6);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filtro = window->control<QLineEdit>("Filtro");
        filtro->setFocus();
        filtro->selectAll();
        QTest::keyClicks(filtro, "7");
        QVERIFY(window->control("Shape10")->isVisible());
        filtro->selectAll();
        QTest::keyClicks(filtro, "5");
        QVERIFY(!window->control("Shape10")->isVisible());
        QVERIFY(!window->control<QPushButton>("Command13")->isEnabled());
        window->Command1()->click();
        QVERIFY(!In_setup_mode(window));
        QCOMPARE(Sent(sim, Parameters_write), 0);
    }
};

QTEST_MAIN(Test_unsent_changes_e2e)
#include "test_unsent_changes_e2e.moc"
