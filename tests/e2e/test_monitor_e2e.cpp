// The monitor as the user meets it: the application controller with its real windows, the
// serial link on a pseudo-terminal, and simulated instruments behind it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../support/missing_device.h"
#include "../support/modal_answer.h"
#include "app/app_controller.h"
#include "monitor/instrument_picture.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "widgets/traffic_window.h"

using namespace rz;
using rz::test::Next_modal_answer;
using rz::test::Program_folder;
using rz::test::Read;
using rz::test::Requests;
using rz::test::Strum_ini;
using rz::test::Write;

namespace {} // namespace

class Test_monitor_e2e : public QObject {
    Q_OBJECT
private slots:
    void weights_error_mark_and_frames() {
        test::Sim_process sim({"--addr", "1,2", "--pace", "19200", "--div", "1=5", "--div", "2=12",
                               "--weight", "1=1234", "--weight", "2=37"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 5});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(5)->text(), QString(" ERRORE"), 15000);
        QCOMPARE(window->Peso(1)->text(), QString("  61.70"));
        QCOMPARE(window->Peso(2)->text(), QString("    370"));
        QVERIFY(window->Peso(1)->isVisible());
        QVERIFY(!window->Peso(3)->isVisible());

        // The first two passes on the wire: division codes until read, then status and weight.
        const QStringList expected = {
            ":0103105000019B\\r\\n", ":0107F8\\r\\n",         ":010400000001FA\\r\\n",
            ":0203105000019A\\r\\n", ":0207F7\\r\\n",         ":020400000001F9\\r\\n",
            ":05031050000197\\r\\n", ":0107F8\\r\\n",         ":010400000001FA\\r\\n",
            ":0207F7\\r\\n",         ":020400000001F9\\r\\n", ":05031050000197\\r\\n"};
        QCOMPARE(Requests(sim).mid(0, expected.size()), expected);
    }

    // The adapter pulled and plugged back in: the cells reach their error mark while the line
    // is gone, the status line says so, and polling resumes by itself once the line is back.
    void line_comes_back_by_itself() {
        test::Sim_process sim(
            {"--addr", "1,2", "--pace", "19200", "--weight", "1=11", "--weight", "2=22"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(2)->text(), QString("     22"), 5000);

        QCOMPARE(sim.terminate(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->Line_status()->isVisible(), 3000);
        QVERIFY(window->Line_status()->text().startsWith("Porta COM1 ("));
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(1)->text(), QString(" ERRORE"), 15000);
        QCOMPARE(window->Peso(2)->text(), QString(" ERRORE"));

        QVERIFY(sim.restart());
        // The port is tried again about once a second, after the pass under way.
        QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(1)->text(), QString("     11"), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(2)->text(), QString("     22"), 3000);
        QVERIFY(!window->Line_status()->isVisible());
        QVERIFY(!app.monitor()->Flag_errore());
    }

    // A port that cannot be opened: the message once, the window usable, and another port
    // chosen through the options dialog brings the weights.
    void wrong_port_then_choose_another() {
        test::Sim_process sim({"--addr", "1", "--pace", "19200", "--weight", "1=8"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        Write(folder.dir.filePath("ports.ini"), "COM1 = " + sim.link().toUtf8() + "\r\nCOM2 = " +
                                                    rz::test::Missing_device().toUtf8() + "\r\n");
        QByteArray prog = Read(folder.dir.filePath("prog.ini"));
        prog.replace("COMM Number = 1", "COMM Number = 2");
        Write(folder.dir.filePath("prog.ini"), prog);

        App_controller app(folder.path());
        int messages = 0;
        Next_modal_answer wrong_port("", [&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QString("Attenzione !!"));
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Il numero della porta seriale é errato"));
            // Our own words are Italian too; the system's reason follows in brackets.
            QVERIFY(box->informativeText().startsWith(rz::test::Missing_device() +
                                                      ": il dispositivo non esiste ("));
            ++messages;
        });
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(messages, 1, 5000);
        QVERIFY(app.monitor()->Flag_errore());
        QLabel* status = app.monitor()->window()->Line_status();
        QVERIFY(status->isVisible());
        QVERIFY(
            status->text().startsWith(QString("Porta COM2 (%1) non disponibile, nuovo tentativo: ")
                                          .arg(rz::test::Missing_device())));
        // Double-clicks are ignored while the port is unusable.
        QTest::mouseDClick(app.monitor()->window()->Icona(1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(1)->text(), QString(" ERRORE"),
                                  10000);

        Next_modal_answer comm("OKButton", [](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("Option1")->click();
        });
        app.monitor()->window()->pse()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() && !app.monitor()->Flag_errore(), 5000);
        QVERIFY(!app.monitor()->window()->Line_status()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(1)->text(), QString("      8"),
                                  5000);
        QVERIFY(Read(folder.dir.filePath("prog.ini")).contains("COMM Number = 1\r\n"));
        QCOMPARE(messages, 1);
    }

    // The serial-port dialog sets the setup window's reply time-out: only its line of
    // prog.ini changes, and the monitor comes back on the same port.
    void port_dialog_sets_a_time_out() {
        test::Sim_process sim({"--addr", "1", "--weight", "1=8"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(1)->text(), QString("      8"),
                                  5000);
        const QByteArray before = Read(folder.dir.filePath("prog.ini"));
        QSignalSpy reopened(&app, &App_controller::monitor_opened);
        Next_modal_answer comm("OKButton", [](QWidget* dialog) {
            dialog->findChild<QSpinBox*>("SetupTimeout")->setValue(500);
        });
        app.monitor()->window()->pse()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(reopened.count(), 1, 5000);
        QByteArray expected = before;
        expected.replace("Setup Timeout (ms) = 120", "Setup Timeout (ms) = 500");
        QVERIFY(expected != before);
        QCOMPARE(Read(folder.dir.filePath("prog.ini")), expected);
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(1)->text(), QString("      8"),
                                  5000);
    }

    // The status bar names the port and the polling's pace; the monitor built again after the
    // options stands where the user had put the last one.
    void status_bar_and_place_are_kept() {
        test::Sim_process sim({"--addr", "1", "--weight", "1=8"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QCOMPARE(window->Port_status()->accessibleName(),
                 QString("Porta: COM1 (%1)").arg(sim.link()));
        QVERIFY(window->Port_status()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^[1-9][0-9]*,[0-9] cicli/s$")
                                     .match(window->Pass_rate()->text())
                                     .hasMatch(),
                                 5000);
        QVERIFY(!window->Recording_status()->isVisible());
        window->move(137, 91);
        const QPoint placed = window->pos();

        QSignalSpy reopened(&app, &App_controller::monitor_opened);
        Next_modal_answer comm("OKButton", [](QWidget*) {});
        window->pse()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(reopened.count(), 1, 5000);
        QCOMPARE(app.monitor()->window()->pos(), placed);
        QCOMPARE(app.monitor()->window()->Port_status()->toolTip(),
                 QString("Porta: COM1 (%1)").arg(sim.link()));
    }

    // The wrong-port message does not hold the program in a loop of its own: the window can be
    // torn down under it (a hand-over, quitting), and the box goes with the window.
    void wrong_port_message_goes_with_its_window() {
        Program_folder folder(rz::test::Missing_device(), {1});
        App_controller app(folder.path());
        QPointer<QMessageBox> message;
        // Quit, not the box's OK, from a timer: a box run in a nested loop of its own would see
        // its window deleted from inside that loop, as a queued hand-over deletes it.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!message) return;
            watch.stop();
            app.monitor()->window()->Command1()->click();
        });
        watch.start(50);
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() == nullptr, 10000);
        QVERIFY(message.isNull());
    }

    // Cancel discards the choice (the monitor reads prog.ini again); OK writes line 6 only and
    // the monitor comes back in the new language.
    void language_cancel_then_ok() {
        test::Sim_process sim({"--addr", "1"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        const QByteArray before = Read(folder.dir.filePath("prog.ini"));
        App_controller app(folder.path());
        app.start();
        const auto choose_english = [](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("Option2")->click();
        };
        Next_modal_answer cancel("CancelButton", choose_english);
        QSignalSpy rebuilt(&app, &App_controller::monitor_opened);
        app.monitor()->window()->Lin()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.count(), 1, 5000);
        QCOMPARE(app.monitor()->window()->windowTitle(),
                 QString("Programma di Comunicazione Seriale e Setup Strumento Rizeraz"));
        QCOMPARE(Read(folder.dir.filePath("prog.ini")), before);

        // The traffic window the application keeps follows the switch.
        app.monitor()->window()->line_traffic()->trigger();
        QVERIFY(app.traffic());
        QCOMPARE(app.traffic()->windowTitle(), QString("Traffico di linea"));
        Next_modal_answer ok("OKButton", choose_english);
        app.monitor()->window()->Lin()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor() ? app.monitor()->window()->windowTitle() : "",
                                  QString("RADUZEZE CONFIGURATION"), 5000);
        QCOMPARE(app.monitor()->window()->Command1()->text(), QString("Quit"));
        QCOMPARE(app.traffic()->windowTitle(), QString("Line traffic"));
        QByteArray expected = before;
        expected.replace("Language (0=Italian 1=English) = 0",
                         "Language (0=Italian 1=English) = 1");
        QCOMPARE(Read(folder.dir.filePath("prog.ini")), expected);
    }

    void quit_saves_the_ticks() {
        test::Sim_process sim({"--addr", "1"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        window->Check1(1)->click();
        window->Check1(32)->click();
        window->Command1()->click();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() == nullptr, 5000);
        QCOMPARE(Read(folder.dir.filePath("Strum.ini")), Strum_ini({32}));
    }
};

QTEST_MAIN(Test_monitor_e2e)
#include "test_monitor_e2e.moc"
