// Writing the parameter groups through the loop: each Send's requests byte for byte, as the
// in-process instrument receives and acknowledges them, and every check that refuses a group
// so that nothing at all goes out.
#include <QTest>

#include "../core/param_edits.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

Q_DECLARE_METATYPE(rz::Group)
Q_DECLARE_METATYPE(rz::Param_fault)

namespace {

// The first pass reads the division code 7: step 2 with one decimal, at address 3.
struct Write_bench : Bench {
    Write_bench() { pass(); }
    // Sends as the window's Send does: posted, served at the start of the next pass.
    std::vector<std::string> send(Group group, const Param_set& values, bool& queued) {
        return pass_with([&](Setup_loop& served) { queued = served.Send_group(group, values); });
    }
};

const std::vector<std::string> Steady = {Status, Live, Inputs, Outputs};

} // namespace

class Test_group_writes : public QObject {
    Q_OBJECT
private slots:
    void each_group_goes_out_as_its_send_builds_it_data() {
        QTest::addColumn<Group>("group");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QStringList>("requests"); // the whole pass: nothing is read meanwhile
        QTest::addColumn<bool>("marker_off");      // the window is told the group was written
        QTest::newRow("configuration")
            << Group::Configuration << "Capac=100000;Sensib= 2.0000;Teonet=50000;Teotara=1000"
            << QStringList{"10 1000 0007 0E 0001 86A0 4E20 0000 C350 0000 03E8"} << true;
        // The window hid the division's marker when it was pressed.
        QTest::newRow("division code")
            << Group::Division << "ValDiv=14" << QStringList{"06 1050 000E"} << false;
        QTest::newRow("operating mode")
            << Group::OpMode << "OpMode=2" << QStringList{"06 1010 0002"} << true;
        QTest::newRow("parameters")
            << Group::Parameters << "Filtro=3;Stabilità=1;Autozero=2.5;Inseguimento=4;ZeroBand=200"
            << QStringList{"10 1100 0005 0A 0003 0001 0019 0004 00C8"} << true;
        QTest::newRow("relay outputs")
            << Group::Outputs
            << "NeLor1=1;ApCh1=0;PoNe1=1;NoSta1=0;Iste1=5;Disab1=10;RiEcc1=20;"
               "NeLor2=2;ApCh2=1;PoNe2=1;NoSta2=1;Iste2=7;Disab2=0;RiEcc2=3"
            << QStringList{"10 2000 0008 10 0009 0005 000A 0014 001E 0007 0000 0003"} << true;
        QTest::newRow("serial, behind the end of test")
            << Group::Serial
            << "Baud=2;ModSer=5;Indir=3;RiRis=10;DatiCom1=7;ProtoCom2=0;AddrCom2=126;BRCom2=2"
            << QStringList{"06 0802 0000",
                           "10 3000 0008 10 0002 0005 0003 000A 0007 0000 007E 0002"}
            << true;
        // Weights in divisions of 2 with one decimal: 1000.0 is 5000, 10.0 is 50.
        QTest::newRow("analog with both trims, behind the end of test")
            << Group::Analog
            << "FsAna=1000.0;TipoAna=1;CampoAna=2;OffZero=150;OffFS=63000;RifZero=10.0"
            << QStringList{"06 0802 0000", "10 4000 0006 0C 1388 0001 0002 0096 F618 0032"} << true;
        // Without both trims in the window the instrument's are read and kept (the factory's
        // 120 and 63900), instead of moving the zero weight into the zero trim 0x4003.
        QTest::newRow("analog without trims keeps the instrument's")
            << Group::Analog
            << "FsAna=1000.0;TipoAna=1;CampoAna=2;OffZero=0;OffFS=63000;RifZero=10.0"
            << QStringList{"03 4003 0002", "06 0802 0000",
                           "10 4000 0006 0C 1388 0001 0002 0078 F99C 0032"}
            << true;
        QTest::newRow("set-points") << Group::Setpoints << "Set1=20.0;Set2=1.4"
                                    << QStringList{"10 0110 0002 04 0064 0007"} << true;
    }
    void each_group_goes_out_as_its_send_builds_it() {
        QFETCH(Group, group);
        QFETCH(QString, edits);
        QFETCH(QStringList, requests);
        QFETCH(bool, marker_off);
        Write_bench bench;
        bool queued = false;
        const auto sent = bench.send(group, Edited_set(edits, Address), queued);
        QVERIFY(queued);
        QCOMPARE(Texts(sent), Request_texts(requests));
        // Acknowledged in the same pass: nothing waits, nothing is left to retry.
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        QCOMPARE(bench.loop.write_slots().retries(), 0);
        QCOMPARE(bench.view.written, marker_off ? std::vector<Group>{group} : std::vector<Group>{});
        QVERIFY(bench.view.refused.empty());
    }

    // What the instrument holds after the block without trims: the trims as the adjustment
    // left them, and the zero weight in its own register.
    void analog_block_without_trims_keeps_the_adjusted_trims() {
        Write_bench bench;
        bench.pass_with([](Setup_loop& loop) { loop.Adjust_analog(Analog_row::Zero, 300); });
        QCOMPARE(int(bench.instrument.holding(0x4003)), 300);
        bool queued = false;
        bench.send(Group::Analog, Edited_set("FsAna=1000.0;RifZero=10.0", Address), queued);
        QVERIFY(queued);
        QCOMPARE(int(bench.instrument.holding(0x4003)), 300);
        QCOMPARE(int(bench.instrument.holding(0x4004)), 63900);
        QCOMPARE(int(bench.instrument.holding(0x4005)), 50);
        QCOMPARE(int(bench.instrument.holding(0x4000)), 5000);
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 0);
    }

    // The trims cannot be read: writing the block would overwrite them, so it is not
    // queued; the window is told, and the adjustment ends as after a written block, so the
    // next trim press enters its mode again.
    void analog_block_without_trims_from_a_silent_instrument_is_not_sent() {
        Write_bench bench;
        bench.pass_with([](Setup_loop& loop) { loop.Adjust_analog(Analog_row::Zero, 300); });
        bench.instrument.set_silent(true);
        bool queued = true;
        const auto sent = bench.send(Group::Analog, Edited_set("OffZero=0", Address), queued);
        QVERIFY(!queued);
        QCOMPARE(Writes(sent), Request_texts({"06 0802 0000"}));
        QCOMPARE(bench.loop.write_slots().first(), End_test);
        QVERIFY(bench.loop.write_slots().second().empty());
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 0);
        QCOMPARE(bench.view.refused.size(), std::size_t(1));
        QCOMPARE(bench.view.refused.front().first, Group::Analog);
        QCOMPARE(Fault_name(bench.view.refused.front().second),
                 Fault_name(Param_fault::Trims_unread));
    }

    void a_group_that_fails_its_check_sends_nothing_data() {
        QTest::addColumn<Group>("group");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<Param_fault>("fault");
        QTest::addColumn<int>("division"); // the instrument's division code
        using F = Param_fault;
        const Group config = Group::Configuration, params = Group::Parameters;
        const Group outputs = Group::Outputs, serial = Group::Serial, analog = Group::Analog;
        QTest::newRow("capacity below net plus dead load")
            << config << "Capac=1000;Teonet=800;Teotara=300" << F::Capac_below_load << 7;
        QTest::newRow("capacity above 500000")
            << config << "Capac=500001" << F::Capac_above_limit << 7;
        QTest::newRow("capacity above ten times net")
            << config << "Capac=9000;Teonet=800" << F::Capac_above_ten_net << 7;
        QTest::newRow("sensitivity 0.9999")
            << config << "Sensib=0.9999" << F::Sensib_out_of_range << 7;
        QTest::newRow("filter 10") << params << "Filtro=10" << F::Filtro_out_of_range << 7;
        QTest::newRow("motion band 5") << params << "Stabilità=5" << F::Stabilita_out_of_range << 7;
        QTest::newRow("auto zero 10.1")
            << params << "Autozero=10.1" << F::Autozero_out_of_range << 7;
        QTest::newRow("zero tracking -1")
            << params << "Inseguimento=-1" << F::Inseguimento_out_of_range << 7;
        QTest::newRow("zero band 201") << params << "ZeroBand=201" << F::ZeroBand_out_of_range << 7;
        QTest::newRow("hysteresis 1 above net")
            << outputs << "Capac=1000;Teonet=800;Iste1=801" << F::Iste1_above_limit << 7;
        QTest::newRow("hysteresis 2 above 65535")
            << outputs << "Iste2=65536" << F::Iste2_above_limit << 7;
        QTest::newRow("address 0") << serial << "Indir=0" << F::Indir_below_one << 7;
        QTest::newRow("address 33") << serial << "Indir=33" << F::Indir_above_bus << 7;
        QTest::newRow("Modbus with N-8-1")
            << serial << "ModSer=5;DatiCom1=5;ProtoCom2=0" << F::Modbus_data_format << 7;
        QTest::newRow("Modbus with Profibus")
            << serial << "ModSer=5;DatiCom1=7;ProtoCom2=1" << F::Modbus_com2_in_use << 7;
        QTest::newRow("zero weight above full scale")
            << analog << "FsAna=10;RifZero=10.5;OffZero=5;OffFS=5" << F::RifZero_above_FsAna << 7;
        // Division code 9 (step 1) leaves the instrument no decimals.
        QTest::newRow("set-point with a fraction, no decimals")
            << Group::Setpoints << "Set1=1000.5;Set2=20" << F::Fraction_not_held << 9;
        QTest::newRow("analog full scale with a fraction, no decimals")
            << analog << "FsAna=1000.25;RifZero=0" << F::Fraction_not_held << 9;
        // Step 2: 65535 divisions are 131070, 13107.0 with the one decimal of code 7.
        QTest::newRow("set-point past 65535 divisions")
            << Group::Setpoints << "Set1=13107.2;Set2=0" << F::Weight_out_of_register << 7;
    }
    void a_group_that_fails_its_check_sends_nothing() {
        QFETCH(Group, group);
        QFETCH(QString, edits);
        QFETCH(Param_fault, fault);
        QFETCH(int, division);
        Write_bench bench;
        if (division != 7) {
            bench.instrument.set_division_code(division);
            bench.state.Div_value[Address] = 0;
            bench.pass();
        }
        // The zero trim's adjustment runs: its mode was acknowledged, its trim went out.
        bench.pass_with([](Setup_loop& loop) { loop.Adjust_analog(Analog_row::Zero, 100); });
        QVERIFY(!bench.loop.write_slots().pending());
        bool queued = true;
        const auto sent = bench.send(group, Edited_set(edits, Address), queued);
        QVERIFY(!queued);
        QCOMPARE(sent, Steady);
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        QVERIFY(!bench.loop.write_slots().pending());
        QCOMPARE(bench.loop.output_tests().Analog_adjust(), 1); // an adjustment in progress goes on
        QCOMPARE(bench.view.refused.size(), std::size_t(1));
        QCOMPARE(bench.view.refused.front().first, group);
        QCOMPARE(Fault_name(bench.view.refused.front().second), Fault_name(fault));
    }

    // The division goes with the line, or with the restart: a weight sent meanwhile is
    // refused, never built from no division; once the division is read again, the same Send
    // goes out in its divisions (20.0 on a step of 0.2: 100).
    void weights_wait_for_the_division_read_again_data() {
        QTest::addColumn<bool>("restart");
        QTest::newRow("line lost") << false;
        QTest::newRow("instrument restarting") << true;
    }
    void weights_wait_for_the_division_read_again() {
        QFETCH(bool, restart);
        Write_bench bench;
        QCOMPARE(bench.state.Div_value[Address], 2);
        if (restart) bench.loop.flags().Restart_pending = true;
        bench.instrument.set_silent(true);
        for (int pass = 0; pass < 10 && bench.state.Div_value[Address] != 0; ++pass)
            bench.pass();
        QCOMPARE(bench.state.Div_value[Address], 0);
        const Param_set values = Edited_set("Set1=20.0;Set2=0", Address);
        bool queued = true;
        bench.send(Group::Setpoints, values, queued);
        QVERIFY(!queued);
        QCOMPARE(bench.view.refused.size(), std::size_t(1));
        QCOMPARE(Fault_name(bench.view.refused.front().second),
                 Fault_name(Param_fault::Division_unread));
        QVERIFY(bench.loop.write_slots().first().empty());

        bench.instrument.set_silent(false);
        for (int pass = 0; pass < 10 && bench.state.Div_value[Address] == 0; ++pass)
            bench.pass();
        QCOMPARE(bench.state.Div_value[Address], 2);
        const auto sent = bench.send(Group::Setpoints, values, queued);
        QVERIFY(queued);
        QVERIFY(Writes(sent).contains(Request_text("10 0110 0002 04 0064 0000")));
    }

    // A refused Send leaves a write already waiting as it was.
    void a_refused_group_leaves_the_waiting_write() {
        Write_bench bench;
        bench.instrument.set_silent(true);
        bool queued = false;
        bench.send(Group::Setpoints, Edited_set("Set1=2.0", Address), queued);
        QVERIFY(queued);
        const std::string waiting = bench.loop.write_slots().first();
        bench.instrument.set_silent(false);
        const auto sent = bench.send(Group::Parameters, Edited_set("Filtro=10", Address), queued);
        QVERIFY(!queued);
        QCOMPARE(sent, std::vector<std::string>{waiting});
        QVERIFY(!bench.loop.write_slots().pending());
    }
};

QTEST_GUILESS_MAIN(Test_group_writes)
#include "test_group_writes.moc"
