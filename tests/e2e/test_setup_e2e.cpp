// The setup window as the user meets it: opened from the monitor's picture, over the real
// serial link to raduzeze-sim, read in setup mode tab by tab, and left back to the monitor.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "app/app_controller.h"
#include "monitor/instrument_picture.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "setup/setup_controller.h"
#include "setup/ui/form1.h"

using namespace rz;
using rz::test::Program_folder;
using rz::test::Requests;

namespace {

QString Field(Form1* window, const char* name) {
    if (auto* edit = window->control<QLineEdit>(name)) return edit->text().trimmed();
    if (auto* list = window->control<QComboBox>(name)) return list->currentText();
    return "(no such field)";
}

} // namespace

class Test_setup_e2e : public QObject {
    Q_OBJECT
private slots:
    void open_read_every_tab_and_come_back() {
        test::Sim_process sim(
            {"--addr", "3", "--pace", "19200", "--weight", "3=55", "--inputs", "3=2"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {3});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(3)->text(), QString("     55"),
                                  5000);

        QTest::mouseDClick(app.monitor()->window()->Icona(3), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(app.setup() != nullptr, 5000);
        Form1* window = app.setup()->window();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("     55"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->Versione()->text().isEmpty(), 3000);
        QVERIFY(window->Versione()->text() != "ERR");
        QCOMPARE(Field(window, "Ingresso1"), QString("0"));
        QCOMPARE(Field(window, "Ingresso2"), QString("1"));
        QVERIFY(!window->SSTab1()->isVisible());

        window->Command1()->click();
        QTRY_VERIFY(window->SSTab1()->isVisible());
        QCOMPARE(window->SSTab1()->currentIndex(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Field(window, "Capac").isEmpty() && Field(window, "Capac") != "0",
                                 3000);
        QCOMPARE(Field(window, "Sensib"), QString("2.0000"));
        // Each tab's block is asked for when the tab is first shown, and fills its fields.
        struct Tab_read {
            int tab;
            const char* block;
            const char* field;
            QString value;
        };
        const Tab_read reads[] = {{2, ":030311000005", "Filtro", "5"},
                                  {3, ":030320000008", "Iste1", "2"},
                                  {4, ":030330000008", "Indir", "3"},
                                  {5, ":030340000006", "FsAna", "50000"}};
        for (const Tab_read& read : reads) {
            window->SSTab1()->setCurrentIndex(read.tab);
            QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).filter(read.block).isEmpty(), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(Field(window, read.field), read.value, 3000);
        }
        QCOMPARE(Requests(sim).filter(":030310000007").size(), 1); // read once

        // Closing the window gives the port back to the monitor, which polls again.
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QVERIFY(app.setup() == nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(3)->text(), QString("     55"),
                                  5000);
    }

    // The adapter pulled while the setup window is open: the error texts, the status bar, the
    // line back by itself, and closing still returns to the monitor.
    void line_lost_and_back_while_open() {
        test::Sim_process sim({"--addr", "2", "--pace", "19200", "--weight", "2=7"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {2}, 1);
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(2)->text(), QString("      7"),
                                  5000);
        QTest::mouseDClick(app.monitor()->window()->Icona(2), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(app.setup() != nullptr, 5000);
        Form1* window = app.setup()->window();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      7"), 5000);

        QCOMPARE(sim.terminate(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("ERROR"), 8000);
        QCOMPARE(window->Versione()->text(), QString("ERR"));
        QVERIFY(window->statusBar()->currentMessage().startsWith("Port COM1 ("));

        QVERIFY(sim.restart());
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      7"), 5000);
        QVERIFY(window->Versione()->text() != "ERR");
        QVERIFY(window->statusBar()->currentMessage().isEmpty());

        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(2)->text(), QString("      7"),
                                  5000);
    }
};

QTEST_MAIN(Test_setup_e2e)
#include "test_setup_e2e.moc"
