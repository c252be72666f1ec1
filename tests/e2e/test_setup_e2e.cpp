// The setup window as the user meets it: opened from the monitor's picture, over the real
// serial link to raduzeze-sim, read in setup mode tab by tab, and left back to the monitor.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/app_controller.h"
#include "monitor/instrument_picture.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "setup/setup_controller.h"
#include "setup/ui/form1.h"
#include "setup_window.h"

using namespace rz;
using rz::test::Program_folder;
using rz::test::Requests;
using namespace rz::test;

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

        Form1* window = Open_setup(app, 3);
        QVERIFY(window);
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

        // Closing the window ends any test twice, asks, stores, and gives the port back to
        // the monitor, which polls again.
        Next_modal_answer asked("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QVERIFY(app.setup() == nullptr);
        QCOMPARE(asked.title(), QString("Attenzione !!"));
        QStringList bodies;
        for (const QString& request : Requests(sim))
            bodies << request.mid(3, 10);
        const qsizetype store = bodies.lastIndexOf("0608000020");
        QVERIFY(store >= 2);
        QCOMPARE(bodies.mid(store - 2, 2), (QStringList{"0608020000", "0608020000"}));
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
        Form1* window = Open_setup(app, 2);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      7"), 5000);

        QCOMPARE(sim.terminate(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("ERROR"), 8000);
        QCOMPARE(window->Versione()->text(), QString("ERR"));
        QVERIFY(window->statusBar()->currentMessage().startsWith("Port COM1 ("));

        QVERIFY(sim.restart());
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      7"), 5000);
        QVERIFY(window->Versione()->text() != "ERR");
        QVERIFY(window->statusBar()->currentMessage().isEmpty());

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(2)->text(), QString("      7"),
                                  5000);
    }

    // One edit, end to end: the marker lights, Send writes the block, the marker goes out and
    // the field shows what the instrument holds; then the address changes and the window
    // keeps talking to the instrument at its new address.
    void edit_send_read_back_and_move_the_address() {
        test::Sim_process sim({"--addr", "6", "--pace", "19200", "--weight", "6=12"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {6});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(6)->text(), QString("     12"),
                                  5000);
        Form1* window = Open_setup(app, 6);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filtro = window->control<QLineEdit>("Filtro");
        QVERIFY(!window->control("Shape10")->isVisible());
        filtro->setFocus();
        filtro->selectAll();
        QTest::keyClicks(filtro, "7");
        QVERIFY(window->control("Shape10")->isVisible());
        auto* send = window->control<QPushButton>("Command13");
        QVERIFY(send->isEnabled());
        send->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->control("Shape10")->isVisible(), 3000);
        QVERIFY(!send->isEnabled());
        QCOMPARE(Sent(sim, "1011000005"), 1);
        // Read back: the block is asked again and shows the instrument's value.
        QTRY_COMPARE_WITH_TIMEOUT(Requests(sim).filter(":060311000005").size(), 2, 3000);
        QCOMPARE(Field(window, "Filtro"), QString("7"));

        window->SSTab1()->setCurrentIndex(4);
        QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).filter(":060330000008").isEmpty(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!Field(window, "DatiCom1").isEmpty(), 3000);
        QCOMPARE(Field(window, "Indir"), QString("6"));
        auto* indir = window->control<QLineEdit>("Indir");
        indir->setFocus();
        indir->selectAll();
        QTest::keyClicks(indir, "9");
        window->control<QPushButton>("Command15")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "1030000008"), 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).filter(":0907").isEmpty(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("     12"), 3000);
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }

    // Full scale with a sample weight, then zero: the instrument weighs what the window
    // said, then weighs 0; the datasheet question is answered NO.
    void span_then_zero_calibration() {
        test::Sim_process sim({"--addr", "7", "--pace", "19200", "--weight", "7=55"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {7});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(7)->text(), QString("     55"),
                                  5000);
        Form1* window = Open_setup(app, 7);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("     55"), 5000);
        // The user starts typing in the first set-point, not in the read-only weight.
        QCOMPARE(window->focusWidget(), window->control("Set1"));
        window->Command1()->click();

        // The capacity after "New Configuration": a menu opened over it or a switch to
        // another window leaves it open with its half-typed value; emptied, it keeps the
        // focus instead of being locked as 0.
        auto* capac = window->control<QLineEdit>("Capac");
        QTRY_VERIFY_WITH_TIMEOUT(!capac->text().trimmed().isEmpty(), 3000);
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        window->control<QPushButton>("Command28")->click();
        QVERIFY(capac->isEnabled() && capac->hasFocus());
        capac->selectAll();
        QTest::keyClicks(capac, "12");
        for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(capac, &out);
            QFocusEvent in(QEvent::FocusIn, reason);
            QApplication::sendEvent(capac, &in);
            QVERIFY(capac->isEnabled());
        }
        capac->clear();
        QTest::keyClick(capac, Qt::Key_Tab);
        QTRY_VERIFY(capac->hasFocus());
        QVERIFY(capac->isEnabled());
        QVERIFY(!window->control("Command28")->isEnabled());
        QTest::keyClicks(capac, "2000");
        Next_modal_answer warned("OKButton");
        QTest::keyClick(capac, Qt::Key_Tab);
        QTRY_VERIFY(!capac->isEnabled());
        QVERIFY(warned.answered()); // the capacity changed: the warning came first
        QVERIFY(window->control("Command28")->isEnabled());

        window->SSTab1()->setCurrentIndex(1);

        auto* campione = window->control<QLineEdit>("Campione");
        campione->setFocus();
        campione->selectAll();
        QTest::keyClicks(campione, "110");
        window->control<QPushButton>("Command3")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0608000011"), 1, 3000);
        QCOMPARE(Sent(sim, "060801006E"), 1); // 110 divisions of step 1
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("    110"), 5000);

        Next_modal_answer asked("CancelButton");
        window->control<QPushButton>("Command2")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0608000010"), 1, 5000);
        QCOMPARE(asked.title(), QString("Attenzione !!"));
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      0"), 5000);
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }

    // Both tests drive the instrument: relay 2 on, then both off at the end; the analog output
    // at 0 and then 1 per cent. The acknowledgement of the first mode write is lost: the mode
    // is written again and the coils follow only then.
    void relay_and_analog_tests() {
        test::Sim_process sim({"--addr", "8", "--pace", "19200", "--drop-ack", "8=0802:1"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {8});
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        Form1* window = Open_setup(app, 8);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(app.setup()->passes() > 1, 5000);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(6);

        window->control<QPushButton>("Command22")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0F00000002010"), 1, 3000); // both off at the start
        window->control<QAbstractButton>("U2on")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0F000000020102"), 1, 3000);
        window->control<QPushButton>("Command23")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0F000000020100"), 2, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(Sent(sim, "0608020000") >= 1, 3000);
        QCOMPARE(Sent(sim, "0608020005"), 2);
        QStringList bodies;
        for (const QString& request : Requests(sim))
            bodies << request.mid(3, 10);
        QVERIFY(bodies.indexOf("0F00000002") > bodies.lastIndexOf("0608020005"));

        window->control<QPushButton>("Command8")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0608030000"), 1, 3000);
        QCOMPARE(Sent(sim, "0608020006"), 1);
        window->control<QAbstractButton>("Command9")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0608030280"), 1, 3000);
        window->control<QPushButton>("Command11")->click();
        QTRY_VERIFY_WITH_TIMEOUT(Sent(sim, "0608020000") >= 2, 3000);

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }

    // A block whose acknowledgement never comes is sent six times and dropped: the marker
    // stays lit and Send stays enabled. Then the instrument vanishes and leaving still ends
    // in the monitor after the time-outs.
    void unacknowledged_write_then_leaving_without_instrument() {
        test::Sim_process sim({"--addr", "9", "--pace", "19200", "--drop-ack", "9=1100"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {9});
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        Form1* window = Open_setup(app, 9);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filtro = window->control<QLineEdit>("Filtro");
        filtro->setFocus();
        filtro->selectAll();
        QTest::keyClicks(filtro, "3");
        window->control<QPushButton>("Command13")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "1011000005"), 6, 8000);
        // Given up: the passes that follow send it no more.
        const int passes = app.setup()->passes();
        QTRY_VERIFY_WITH_TIMEOUT(app.setup()->passes() >= passes + 3, 5000);
        QCOMPARE(Sent(sim, "1011000005"), 6);
        QVERIFY(window->control("Shape10")->isVisible());
        QVERIFY(window->control<QPushButton>("Command13")->isEnabled());

        QCOMPARE(sim.terminate(), 0);
        Next_modal_answer leave("OKButton");
        // The monitor cannot open the port either: its message, once.
        Next_message_box_answer monitor_message;
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr && app.monitor()->Flag_errore(), 8000);
    }

    // "NO (Reset)" restores: 0x0021 goes out and the instrument restarts; the monitor then
    // sees it again.
    void leave_with_restore() {
        test::Sim_process sim({"--addr", "4", "--pace", "19200", "--weight", "4=9"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {4});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(4)->text(), QString("      9"),
                                  5000);
        Form1* window = Open_setup(app, 4);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      9"), 5000);
        Next_modal_answer leave_restoring("CancelButton");
        window->control<QAction>("Esc")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QCOMPARE(Sent(sim, "0608000021"), 1);
        QCOMPARE(Sent(sim, "0608000020"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(4)->text(), QString("      9"),
                                  8000);
    }

    // The access code clears the memory: "RESET" until the instrument answers again.
    void memory_reset() {
        test::Sim_process sim(
            {"--addr", "5", "--pace", "19200", "--weight", "5=3", "--restart-ms", "1500"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {5});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(5)->text(), QString("      3"),
                                  5000);
        Form1* window = Open_setup(app, 5);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("      3"), 5000);

        QTimer::singleShot(30, [] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == "Dialog_passw");
            dialog->findChild<QLineEdit*>("dato_pass")->setText("38425");
            dialog->findChild<QPushButton*>("OKButton")->click();
        });
        window->control<QAction>("Reset")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("RESET"), 3000);
        QCOMPARE(Sent(sim, "100800000204001896"), 1); // command 0x0018, code 38425 = 0x9619
        QTRY_VERIFY_WITH_TIMEOUT(window->Peso()->text() != "RESET", 8000);
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }
};

QTEST_MAIN(Test_setup_e2e)
#include "test_setup_e2e.moc"
