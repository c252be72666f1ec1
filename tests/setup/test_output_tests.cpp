// Driving the outputs by hand through the loop: the relay output test, the analog output
// test, their exclusion and the analog trims, as the in-process instrument receives them;
// and the limits the level and trim buttons keep.
#include <QTest>

#include "setup/output_levels.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

// Registers the button enum with Qt's meta-type system, which the data tables below need to hold
// Step_button in a column and read it back with QFETCH.
Q_DECLARE_METATYPE(rz::Step_button)

namespace {

struct Test_bench : Bench {
    // One pass runs at construction, so each test starts from a loop that has already made its
    // first pass.
    Test_bench() { pass(); }
    // The writes of the pass after `request`.
    QStringList writes_after(Setup_loop::Request request) {
        // Writes keeps only the write frames of the requests, so the Request_texts lists below
        // name only what was written.
        return Writes(pass_with(std::move(request)));
    }
};

} // namespace

class Test_output_tests : public QObject {
    Q_OBJECT
private slots:
    void relay_output_test() {
        Test_bench bench;
        // Starting the test fills both write slots before any pass: the first holds mode 5 at
        // register 0x0802, the second the two coils at 0x0000, both OFF.
        QVERIFY(bench.loop.Start_relay_test(false, false));
        QCOMPARE(bench.loop.write_slots().first(), Frame("06", "08020005"));
        QCOMPARE(bench.loop.write_slots().second(), Frame("0F", "000000020100"));
        QCOMPARE(Writes(bench.pass()), Request_texts({"06 0802 0005", "0F 0000 0002 01 00"}));
        QCOMPARE(bench.instrument.coils(), 0);

        const auto relays = [&](bool one, bool two) {
            return bench.writes_after(
                [=](Setup_loop& loop) { QVERIFY(loop.Set_relays(one, two)); });
        };
        // The coil byte carries relay one in bit 0 and relay two in bit 1: (false, true) gives 02,
        // (true, true) 03, (true, false) 01, and the instrument's coils() reads back the same
        // number.
        QCOMPARE(relays(false, true), Request_texts({"0F 0000 0002 01 02"}));
        QCOMPARE(bench.instrument.coils(), 2);
        QCOMPARE(relays(true, true), Request_texts({"0F 0000 0002 01 03"}));
        QCOMPARE(bench.instrument.coils(), 3);
        // Two clicks before the pass: only the last state goes out.
        bench.loop.post([](Setup_loop& loop) { loop.Set_relays(false, false); });
        // The earlier posted Set_relays(false, false) leaves no frame of its own, so the coil slot
        // holds one state that later calls overwrite rather than a queue.
        QCOMPARE(relays(true, false), Request_texts({"0F 0000 0002 01 01"}));
        QCOMPARE(bench.instrument.coils(), 1);

        // The mode ends first, then both outputs go OFF.
        QCOMPARE(bench.writes_after([](Setup_loop& loop) { loop.End_relay_test(); }),
                 Request_texts({"06 0802 0000", "0F 0000 0002 01 00"}));
        QVERIFY(!bench.loop.output_tests().relay_test_running());
        QVERIFY(!bench.loop.write_slots().pending());
        // Once the test has ended, Set_relays refuses and the pass writes nothing.
        QVERIFY(!bench.loop.Set_relays(true, true));
        QCOMPARE(Writes(bench.pass()), QStringList{});
    }

    void analog_output_test() {
        Test_bench bench;
        // Starting the analog test writes mode 6 at 0x0802, then level 0 at 0x0803.
        QCOMPARE(bench.writes_after([](Setup_loop& loop) { QVERIFY(loop.Start_analog_test()); }),
                 Request_texts({"06 0802 0006", "06 0803 0000"}));
        const auto level = [&](int percent) {
            return bench.writes_after(
                [=](Setup_loop& loop) { QVERIFY(loop.Set_analog_level(percent)); });
        };
        // The level is sent as 640 counts per percent: 1 gives 0x0280 = 640, and 100 gives 0xFA00
        // = 64000, which the instrument holds at 0x0803.
        QCOMPARE(level(1), Request_texts({"06 0803 0280"}));
        QCOMPARE(level(100), Request_texts({"06 0803 FA00"}));
        QCOMPARE(int(bench.instrument.holding(0x0803)), 64000);
        // Levels outside 0 to 100 are refused before anything is queued.
        QVERIFY(!bench.loop.Set_analog_level(101));
        QVERIFY(!bench.loop.Set_analog_level(-1));
        QCOMPARE(bench.writes_after([](Setup_loop& loop) { loop.End_analog_test(); }),
                 Request_texts({"06 0802 0000"}));
        QVERIFY(!bench.loop.output_tests().analog_test_running());
        QVERIFY(!bench.loop.Set_analog_level(5));
    }

    // Each test drives what the other would show: one at a time.
    void the_two_tests_exclude_each_other() {
        Test_bench bench;
        QVERIFY(bench.loop.Start_relay_test(true, false));
        const std::string slot1 = bench.loop.write_slots().first(),
                          slot2 = bench.loop.write_slots().second();
        // The refused start must leave the running relay test's frames in both slots untouched.
        QVERIFY(!bench.loop.Start_analog_test());
        QCOMPARE(bench.loop.write_slots().first(), slot1);
        QCOMPARE(bench.loop.write_slots().second(), slot2);
        // This pass sends the relay frames still in the slots, so the end request that follows
        // does not overwrite them.
        bench.pass();
        bench.pass_with([](Setup_loop& loop) { loop.End_relay_test(); });

        QVERIFY(bench.loop.Start_analog_test());
        QVERIFY(!bench.loop.Start_relay_test(false, false));
        bench.pass_with([](Setup_loop& loop) { loop.End_analog_test(); });
        QVERIFY(bench.loop.Start_relay_test(false, false));
    }

    // Leaving the test tab or setup mode ends a running test as its end button does.
    void leaving_ends_a_running_test_data() {
        QTest::addColumn<bool>("relay_test");
        QTest::addColumn<bool>("by_tab");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("relay test, test tab left")
            << true << true << Request_texts({"06 0802 0000", "0F 0000 0002 01 00"});
        QTest::newRow("relay test, setup mode left")
            << true << false << Request_texts({"06 0802 0000", "0F 0000 0002 01 00"});
        QTest::newRow("analog test, test tab left")
            << false << true << Request_texts({"06 0802 0000"});
    }
    void leaving_ends_a_running_test() {
        QFETCH(bool, relay_test);
        QFETCH(bool, by_tab);
        QFETCH(QStringList, writes);
        Test_bench bench;
        // Setup mode is entered and tab 6 opened before the test starts, so both ways of leaving
        // have a running test to end.
        bench.loop.Enter_setup_mode();
        bench.loop.Tab_changed(0, 6);
        bench.pass_with([=](Setup_loop& loop) {
            relay_test ? loop.Start_relay_test(true, true) : loop.Start_analog_test();
        });
        QCOMPARE(bench.writes_after([=](Setup_loop& loop) {
            by_tab ? loop.Tab_changed(6, 0) : loop.Leave_setup_mode();
        }),
                 writes);
        QVERIFY(!bench.loop.output_tests().relay_test_running() &&
                !bench.loop.output_tests().analog_test_running());
    }

    void analog_trims() {
        Test_bench bench;
        const auto adjust = [&](Analog_row row, int count) {
            return bench.writes_after(
                [=](Setup_loop& loop) { QVERIFY(loop.Adjust_analog(row, count)); });
        };
        // The first press of a row enters its mode; later ones only write the trim.
        QCOMPARE(adjust(Analog_row::Zero, 119), Request_texts({"06 0802 0003", "06 4003 0077"}));
        // Analog_adjust reports the row whose mode was entered, 1 for zero and 2 for full scale;
        // the mode written is that number plus 2.
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 1);
        QCOMPARE(adjust(Analog_row::Zero, 118), Request_texts({"06 4003 0076"}));
        QCOMPARE(int(bench.instrument.holding(0x4003)), 118);
        // Changing rows enters the other mode first, even while a mode is already entered: 63920
        // goes out as 0xF9B0.
        QCOMPARE(adjust(Analog_row::Full_scale, 63920),
                 Request_texts({"06 0802 0004", "06 4004 F9B0"}));
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 2);
        QCOMPARE(int(bench.instrument.holding(0x4004)), 63920);
        // Counts outside 0 to 64000 are refused and leave the entered mode as it was.
        QVERIFY(!bench.loop.Adjust_analog(Analog_row::Zero, 64001));
        QVERIFY(!bench.loop.Adjust_analog(Analog_row::Zero, -1));
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 2);

        // Leaving the analog tab ends the mode: the next press enters it again.
        QCOMPARE(bench.writes_after([](Setup_loop& loop) { loop.Tab_changed(5, 0); }),
                 Request_texts({"06 0802 0000"}));
        // With Analog_adjust back at 0, the next press of either row writes its mode again before
        // the trim.
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 0);
        QCOMPARE(adjust(Analog_row::Full_scale, 63921),
                 Request_texts({"06 0802 0004", "06 4004 F9B1"}));

        // So does leaving setup mode: after Exit Setup and Setup the instrument is out of
        // the mode, and the first press must enter it again before its trim.
        bench.pass_with([](Setup_loop& loop) { loop.Leave_setup_mode(); });
        bench.pass_with([](Setup_loop& loop) { loop.Enter_setup_mode(); });
        // Entering setup mode again leaves Analog_adjust at 0, so a trim cannot follow a mode the
        // instrument has dropped.
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 0);
        QCOMPARE(adjust(Analog_row::Full_scale, 63922),
                 Request_texts({"06 0802 0004", "06 4004 F9B2"}));
    }

    void level_buttons_data() {
        QTest::addColumn<QString>("perc_ana");
        QTest::addColumn<Step_button>("button");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        using B = Step_button;
        // The field text is read with its spaces; single steps move by 1 and double steps by 10,
        // kept within 0 to 100. Level_text pads the result to three characters, as in "  1".
        QTest::newRow("> from 0") << "  0" << B::Up_one << 1 << "  1";
        QTest::newRow("> at 100") << "100" << B::Up_one << 100 << "100";
        QTest::newRow("< at 1") << "  1" << B::Down_one << 0 << "  0";
        QTest::newRow("< at 0") << "  0" << B::Down_one << 0 << "  0";
        QTest::newRow(">> at 95") << " 95" << B::Up_many << 100 << "100";
        // 89 plus 10 gives 99, below the top; from 95 the same button stops at 100.
        QTest::newRow(">> at 89") << " 89" << B::Up_many << 99 << " 99";
        QTest::newRow("<< at 5") << "  5" << B::Down_many << 0 << "  0";
        QTest::newRow("<< at 10") << " 10" << B::Down_many << 0 << "  0";
        QTest::newRow("<< at 15") << " 15" << B::Down_many << 5 << "  5";
        // An emptied field counts as 0, so one step up gives 1.
        QTest::newRow("> with the field emptied") << "" << B::Up_one << 1 << "  1";
        // A typed 150 is above the range, and one step down gives 100.
        QTest::newRow("< from a typed 150") << "150" << B::Down_one << 100 << "100";
    }
    void level_buttons() {
        QFETCH(QString, perc_ana);
        QFETCH(Step_button, button);
        QFETCH(int, level);
        QFETCH(QString, text);
        const int after = Level_after(perc_ana.toStdString(), button);
        QCOMPARE(after, level);
        QCOMPARE(QString::fromStdString(Level_text(after)), text);
    }

    void trim_buttons_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Step_button>("button");
        QTest::addColumn<int>("trim");
        using B = Step_button;
        // Double steps move the trim by 20, stopping at 0: 21 gives 1, while 19 and 20 both give
        // 0.
        QTest::newRow("<< at 19") << "19" << B::Down_many << 0;
        QTest::newRow("<< at 20") << "20" << B::Down_many << 0;
        QTest::newRow("<< at 21") << "21" << B::Down_many << 1;
        // 63080 plus 20 gives 63100, but from 63081 the result is 64000 rather than 63101.
        QTest::newRow(">> at 63080") << "63080" << B::Up_many << 63100;
        QTest::newRow(">> at 63081 jumps to the top") << "63081" << B::Up_many << 64000;
        QTest::newRow("> at 64000") << "64000" << B::Up_one << 64000;
        QTest::newRow("< at 0") << "0" << B::Down_one << 0;
        // A leading space, as the field shows a value read from the instrument, still parses: 120
        // plus one gives 121.
        QTest::newRow("> as read, with its space") << " 120" << B::Up_one << 121;
        // A count above 64000 comes back as 64000 after one step down.
        QTest::newRow("< from a count past the top") << "70000" << B::Down_one << 64000;
    }
    void trim_buttons() {
        QFETCH(QString, field);
        QFETCH(Step_button, button);
        QFETCH(int, trim);
        QCOMPARE(Trim_after(field.toStdString(), button), trim);
    }
};

// The tests run under a core application with no widgets, so they need no display.
QTEST_GUILESS_MAIN(Test_output_tests)
#include "test_output_tests.moc"
