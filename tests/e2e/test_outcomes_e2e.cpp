// The setup window telling the user what happened, over the real line to raduzeze-sim: the
// status line after a write taken and one given up, the leave question taken back with Esc,
// the span refused without a sample weight and the calibration on a weight that is not
// stable, asked about first.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/app_controller.h"
#include "monitor/monitor_controller.h"
#include "program_folder.h"
#include "setup/setup_controller.h"
#include "setup/ui/form1.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

void Type_into(Form1* window, const char* name, const QString& text) {
    auto* field = window->control<QLineEdit>(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Passes of the setup loop from now, each with its reads: enough for a request posted before
// to have been served.
bool Wait_passes(App_controller& app, int more) {
    const int from = app.setup()->passes();
    return QTest::qWaitFor([&] { return app.setup()->passes() >= from + more; }, 5000);
}

} // namespace

class Test_outcomes_e2e : public QObject {
    Q_OBJECT
private slots:
    // The parameters are taken; the relay outputs are refused six times with the instrument's
    // device failure, and the line says so in words.
    void written_and_given_up_are_told() {
        Sim_process sim({"--addr", "9", "--pace", "19200", "--refuse", "9=2000"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {9});
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        Form1* window = Open_setup(app, 9);
        QVERIFY(window);
        QCOMPARE(window->outcome(), QString("Pronto"));
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        Type_into(window, "Filtro", "7");
        window->control<QPushButton>("Command13")->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->outcome(), QString("Parametri scritti"), 3000);

        window->SSTab1()->setCurrentIndex(3);
        QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).filter(":090320000008").isEmpty(), 3000);
        // The block read, its read mark reaches the window with the pass's batch.
        QVERIFY(Wait_passes(app, 2));
        Type_into(window, "Iste1", "3");
        QVERIFY(window->control<QPushButton>("Command14")->isEnabled());
        window->control<QPushButton>("Command14")->click();
        QTRY_VERIFY_WITH_TIMEOUT(Sent(sim, "1020000008") >= 1, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(
            window->outcome(),
            QString("Scrittura non riuscita (configurazione uscite) dopo 6 tentativi: guasto "
                    "dello strumento"),
            8000);
        QCOMPARE(Sent(sim, "1020000008"), 6);
        QVERIFY(window->control("Shape11")->isVisible());

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }

    // Esc takes the leave back: the window stays and goes on reading, no store or restore
    // goes out; the question named the group changed and not sent. Left with OK afterwards.
    void leave_taken_back_with_esc() {
        Sim_process sim({"--addr", "4", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {4});
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        Form1* window = Open_setup(app, 4);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        Type_into(window, "Filtro", "6");

        QString note;
        Next_modal_answer escaped(QString(), [&](QWidget* dialog) {
            note = dialog->findChild<QLabel*>("Note")->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(escaped.answered(), 5000);
        QCOMPARE(note, QString("Modificati e non scritti sullo strumento: parametri"));
        QVERIFY(Wait_passes(app, 3));
        QVERIFY(window->isVisible());
        QCOMPARE(app.setup()->window(), window);
        QCOMPARE(Sent(sim, "0608000020"), 0);
        QCOMPARE(Sent(sim, "0608000021"), 0);
        QVERIFY(window->control("Shape10")->isVisible());

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        QCOMPARE(Sent(sim, "0608000020"), 1);
    }

    // No sample weight: the field's error, and nothing goes out. The instrument reports an
    // underload, no stable weight: the zero calibration asks first, No sends nothing, yes
    // sends the command.
    void span_without_sample_and_zero_on_a_moving_weight() {
        Sim_process sim({"--addr", "7", "--pace", "19200", "--status", "7=0x10"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {7});
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        Form1* window = Open_setup(app, 7);
        QVERIFY(window);
        window->Command1()->click();
        window->SSTab1()->setCurrentIndex(1);
        QVERIFY(Wait_passes(app, 2));

        window->control<QPushButton>("Command3")->click();
        QVERIFY(window->control("SampleError")->isVisible());
        QCOMPARE(window->focusWidget(), window->control("Campione"));
        QVERIFY(Wait_passes(app, 3));
        QCOMPARE(Sent(sim, "060801"), 0);
        QTest::keyClicks(window->control<QLineEdit>("Campione"), "1");
        QVERIFY(!window->control("SampleError")->isVisible());

        QString question;
        Next_modal_answer refused("CancelButton", [&](QWidget* dialog) {
            question = dialog->findChild<QLabel*>("Label1")->text();
        });
        window->control<QPushButton>("Command2")->click();
        QTRY_VERIFY_WITH_TIMEOUT(refused.answered(), 5000);
        QCOMPARE(question, QString("Il peso non è stabile: tarare comunque?"));
        QVERIFY(Wait_passes(app, 3));
        QCOMPARE(Sent(sim, "0608000010"), 0);

        Next_modal_answer agreed("OKButton");
        window->control<QPushButton>("Command2")->click();
        QTRY_COMPARE_WITH_TIMEOUT(Sent(sim, "0608000010"), 1, 5000);
        QVERIFY(agreed.answered());

        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }
};

QTEST_MAIN(Test_outcomes_e2e)
#include "test_outcomes_e2e.moc"
