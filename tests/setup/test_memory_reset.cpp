// The memory reset: the access code as the password dialog judges it and as the command
// carries it, the command going out from the loop, and the instrument restarting.
#include <QTest>

#include "setup/access_code.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

namespace {

// At address 3: 0x0800 = 0x0018, 0x0801 = 38425, with its LRC worked out by hand.
const std::string Reset_command = ":031008000002040018961918\r\n";

} // namespace

class Test_memory_reset : public QObject {
    Q_OBJECT
private slots:
    void access_code_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the dialog's initial text") << "     0" << false;
        QTest::newRow("the code") << "38425" << true;
        QTest::newRow("typed after the initial 0") << "     038425" << true;
        QTest::newRow("spaces around") << "  38425  " << true;
        QTest::newRow("with a point and a zero") << "38425.0" << true;
        QTest::newRow("with a point and zeros") << "38425.000" << true;
        QTest::newRow("a fraction") << "38425.5" << false;
        QTest::newRow("digits apart") << "384 25" << false;
        QTest::newRow("another number") << "38426" << false;
        QTest::newRow("negative") << "-38425" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("code and letters") << "38425x" << false;
    }
    // Whatever the form of an accepted text, the command carries the code itself.
    void access_code() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        const std::optional<std::string> value = Access_value(typed.toStdString());
        QCOMPARE(value.has_value(), accepted);
        if (accepted) QCOMPARE(*value, std::string("9619"));
        QCOMPARE(Access_code_accepted(typed.toStdString()), accepted);
    }

    // Typed with a point, as the dialog accepts it: the instrument gets the code it runs the
    // reset with, and forgets the filter it was given.
    void reset_goes_out_and_the_instrument_restarts() {
        Bench bench;
        bench.instrument.set_holding(0x1100, 9);
        bench.pass();
        QVERIFY(bench.loop.Grant_memory_reset("38425.0"));
        QVERIFY(bench.loop.flags().Reset_granted);
        auto requests = bench.pass();
        QCOMPARE(requests.back(), Reset_command);
        QVERIFY(!bench.loop.flags().Reset_granted);
        QVERIFY(bench.loop.flags().Restart_pending);
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.instrument.restarting());

        for (int pass = 0; pass < 2; ++pass) {
            bench.pass();
            QCOMPARE(bench.view.box(Status_box::Peso), std::string("RESET"));
            QCOMPARE(int(bench.state.Div_value[Address]), 0);
        }

        bench.bus.advance(2 * sim::Instrument_model::Restart_seconds);
        requests = bench.pass();
        QVERIFY(!bench.loop.flags().Restart_pending);
        QVERIFY(bench.view.box(Status_box::Peso) != "RESET");
        QCOMPARE(requests.front(), Division);
        QVERIFY(std::find(requests.begin(), requests.end(), Setpoints) != requests.end());
        QCOMPARE(int(bench.instrument.holding(0x1100)), 5); // the factory's filter
    }

    void wrong_code_sends_nothing() {
        Bench bench;
        bench.pass();
        QVERIFY(!bench.loop.Grant_memory_reset("38426"));
        QVERIFY(!bench.loop.flags().Reset_granted);
        QCOMPARE(Writes(bench.pass()), QStringList{});
        QVERIFY(!bench.loop.flags().Restart_pending);
    }

    // Offline the loop sends nothing: the accepted code waits until it is online again.
    void accepted_code_waits_while_offline() {
        Bench bench;
        bench.pass();
        bench.loop.flags().Offline_edit = true;
        QVERIFY(bench.loop.Grant_memory_reset("     038425"));
        QVERIFY(bench.pass().empty());
        QVERIFY(bench.pass().empty());
        QVERIFY(bench.loop.flags().Reset_granted);
        bench.loop.flags().Offline_edit = false;
        QCOMPARE(bench.pass().back(), Reset_command);
        QVERIFY(bench.loop.flags().Restart_pending);
    }
};

QTEST_GUILESS_MAIN(Test_memory_reset)
#include "test_memory_reset.moc"
