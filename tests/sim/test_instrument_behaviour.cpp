// What the simulated instrument does inside: live values and their encodings, calibration,
// restarts, output test, analog output, set-point relays and the moving weight.
#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "sim_helpers.h"

using namespace rz;
using namespace rz::sim;
using rz::sim::test::Ask;
using rz::sim::test::Decoded_points;
using rz::sim::test::Q;

namespace {

// Factory calibration: 50000 units at 2.0000 mV/V, so 1.2 points per division of 1.
constexpr int Step1_points(int divisions) {
    // Integer arithmetic, so fractions are cut: 1000 divisions give 1200 points and 12 would give
    // 14.
    return divisions * 6 / 5;
}

// One converter count of the analog output on the 4-20 mA range: 16 mA over the 63780 counts
// between the factory trims 120 and 63900.
constexpr double Count_mA = 16.0 / 63780;

// Requests written "function data", e.g. "06 08000010", each answered with an acknowledgement
// (its function code back, no exception).
void Send_all(Instrument_model& instrument, const QStringList& requests) {
    // Splits "06 08000010" into the function "06" and the data after the space. The failure names
    // the request. A failing QVERIFY2 here leaves only this helper; the test function keeps
    // running after the failure is recorded.
    for (const QString& request : requests) {
        const std::string function = request.left(2).toStdString();
        const std::string answer = Ask(instrument, function, request.mid(3).toStdString());
        QVERIFY2(Check_reply(answer, function) == Reply_verdict::Accepted, qPrintable(request));
    }
}

// The analog output is a double worked from fractions, so it is compared within 1e-9 rather than
// exactly.
bool Near(double actual, double expected) {
    return std::abs(actual - expected) < 1e-9;
}

// The configuration block as the setup window writes it: capacity, sensitivity in
// ten-thousandths of mV/V, net weight and dead load.
std::string Datasheet_block(int capacity, int sensitivity, int net, int dead_load) {
    // Start register 0x1000, 7 registers, 14 bytes, then capacity in 8 hex digits, sensitivity in
    // 4 and net and dead load in 8 each. Capacity 50000 and sensitivity 20000 give "0000C350" and
    // "4E20".
    return QString::asprintf("100000070E%08X%04X%08X%08X", capacity, sensitivity, net, dead_load)
        .toStdString();
}

} // namespace

// Each test makes its own Instrument_model, so factory values hold at the start of each test.
class Test_instrument_behaviour : public QObject {
    Q_OBJECT
private slots:
    // In the rows, 0x04 is always set and 0x01 and 0x02 mark net and gross below zero. Overload
    // adds 0x40 and a load beyond the converter adds 0x20. The signal is in thousandths of mV/V,
    // e.g. 300 divisions give 300 x 2 / 50000 = 0.012 mV/V, that is 12.
    void live_values_data() {
        QTest::addColumn<int>("gross");
        QTest::addColumn<int>("net");
        QTest::addColumn<int>("net_register");
        QTest::addColumn<int>("gross_register");
        QTest::addColumn<int>("status");
        QTest::addColumn<long long>("points");
        QTest::addColumn<int>("signal"); // thousandths of mV/V

        QTest::newRow("empty scale") << 0 << 0 << 0 << 0 << 0x04 << 0LL << 0;
        // A tare of 550 separates the two weights: gross 300, net -250. Points follow the gross,
        // 300 x 1.2 = 360.
        QTest::newRow("net below zero") << 300 << -250 << 250 << 300 << 0x05 << 360LL << 12;
        QTest::newRow("all below zero") << -1000 << -1000 << 1000 << 1000 << 0x0F << -1200LL << 40;
        // 50009 x 1.2 = 60010.8, floored by Decoded_points to 60010; one division more is the
        // first to set 0x40.
        QTest::newRow("last division before overload")
            << 50009 << 0 << 0 << 50009 << 0x04 << 60010LL << 2000;
        QTest::newRow("overload") << 50010 << 0 << 0 << 50010 << 0x44 << 60012LL << 2000;
        // Registers hold magnitudes up to 65535; the converter runs out at 131000 points.
        QTest::newRow("beyond the converter")
            << -110000 << -110000 << 65535 << 65535 << 0x2F << -132000LL << 4400;
    }
    // Gross is set before net, so the net setter keeps the gross just given, as
    // each_weight_setter_keeps_the_other_weight checks.
    void live_values() {
        QFETCH(int, gross);
        QFETCH(int, net);
        Instrument_model instrument(1);
        instrument.set_gross_divisions(gross);
        instrument.set_net_divisions(net);
        // Input registers 0 and 1 hold the net and gross magnitudes, so net -250 reads 250;
        // register 4 holds the signal.
        QTEST(int(instrument.input(0)), "net_register");
        QTEST(int(instrument.input(1)), "gross_register");
        QTEST(instrument.status_byte(), "status");
        QTEST(Decoded_points(instrument), "points");
        QTEST(int(instrument.input(4)), "signal");
    }

    // Worked out from the datasheet alone: the cells give sensitivity x (load + dead load) /
    // capacity mV/V, and the converter counts 30000 points per mV/V.
    void points_and_signal_follow_the_calibration_data() {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("dead_load");
        QTest::addColumn<int>("division_code");
        QTest::addColumn<int>("load"); // divisions
        QTest::addColumn<long long>("points");
        QTest::addColumn<int>("signal"); // thousandths of mV/V, magnitude
        QTest::addColumn<int>("signs");  // status bits 0x01, 0x02, 0x08

        // 2 mV/V x 1000 / 50000 = 0.04 mV/V.
        QTest::newRow("factory") << 50000 << 20000 << 0 << 9 << 1000 << 1200LL << 40 << 0;
        // Step 0.1: 100 units on 2000 of dead load, 3 mV/V x 2100 / 10000 = 0.63 mV/V.
        QTest::newRow("dead load, tenths")
            << 10000 << 30000 << 2000 << 6 << 1000 << 18900LL << 630 << 0;
        // Below zero gross, but the cells still carry 1500 units: the signal stays positive.
        QTest::newRow("below zero, above the dead load")
            << 10000 << 30000 << 2000 << 6 << -5000 << 13500LL << 450 << 0x03;
        // With no dead load, -100 units give -0.03 mV/V, so -900 points; the signal register holds
        // the magnitude 30, and 0x08 joins the sign bits.
        QTest::newRow("cells pulled up")
            << 10000 << 30000 << 0 << 6 << -1000 << -900LL << 30 << 0x0B;
        // Step 5: 10000 units of 20000 at 1 mV/V.
        QTest::newRow("1 mV/V, step 5") << 20000 << 10000 << 0 << 11 << 2000 << 15000LL << 500 << 0;
    }
    // Both ways of getting the calibration there: written by the program, and set up as the
    // simulator's command line does before the first request.
    void points_and_signal_follow_the_calibration() {
        // Both passes must give the same points, signal and signs, so the program's write and the
        // direct register set have to agree.
        QFETCH(int, capacity);
        QFETCH(int, sensitivity);
        QFETCH(int, dead_load);
        QFETCH(int, division_code);
        QFETCH(int, load);
        for (const bool written : {true, false}) {
            Instrument_model instrument(1);
            if (written) {
                // The division code is written to register 0x1050 before the datasheet block, so
                // the block's load is worked on the new step.
                Ask(instrument, "06", QString::asprintf("1050%04X", division_code).toStdString());
                const std::string ack =
                    Ask(instrument, "10",
                        Datasheet_block(capacity, sensitivity, capacity - dead_load, dead_load));
                // The expected text is the start of the reply after the address: function 10 and
                // start register 0x1000.
                QCOMPARE(Check_reply(ack, "101000"), Reply_verdict::Accepted);
            } else {
                // The same calibration placed straight into holding registers 0x1001, 0x1002 and
                // 0x1006, with no requests.
                instrument.set_holding(0x1001, static_cast<std::uint16_t>(capacity));
                instrument.set_holding(0x1002, static_cast<std::uint16_t>(sensitivity));
                instrument.set_holding(0x1006, static_cast<std::uint16_t>(dead_load));
                instrument.set_division_code(division_code);
            }
            instrument.set_load_divisions(load);
            // With no tare, net and gross both equal the load, so both registers hold its
            // magnitude.
            QCOMPARE(int(instrument.input(0)), std::abs(load)); // no tare: net and gross alike
            QCOMPARE(int(instrument.input(1)), std::abs(load));
            QTEST(Decoded_points(instrument), "points");
            QTEST(int(instrument.input(4)), "signal");
            QTEST(instrument.status_byte() & 0x0B, "signs");
        }
    }

    // The net and gross setters each leave the other weight alone: gross 300 stays through both
    // net changes, and net -250 reads 250 with only bit 0x01 of the two sign bits set.
    void each_weight_setter_keeps_the_other_weight() {
        Instrument_model instrument(1);
        instrument.set_net_divisions(-250);
        instrument.set_gross_divisions(300);
        QCOMPARE(instrument.input(0), std::uint16_t{250});
        QCOMPARE(instrument.status_byte() & 0x03, 0x01);
        instrument.set_net_divisions(40);
        QCOMPARE(instrument.input(1), std::uint16_t{300});
    }

    // The extra flags are ORed into the computed byte: 0x30 | 0x05 = 0x35. The status reply
    // carries the same byte, and clearing the flags leaves 0x05.
    void extra_status_flags_join_the_computed_ones() {
        Instrument_model instrument(1);
        instrument.set_net_divisions(-3);
        instrument.set_status_flags(0x30);
        QCOMPARE(instrument.status_byte(), 0x35);
        QCOMPARE(Q(Ask(instrument, "07", "")), QString(":010735C3\r\n"));
        instrument.set_status_flags(0);
        QCOMPARE(instrument.status_byte(), 0x05);
    }

    // Function 06 writing 0x0010 to 0x0800 is acknowledged by an echo. The gross drops to 0 while
    // the converter points stay as they were.
    void zero_calibration_zeroes_the_load_on_the_scale() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(37);
        const long long points = Decoded_points(instrument);
        QCOMPARE(Q(Ask(instrument, "06", "08000010")), QString(":010608000010E1\r\n"));
        QCOMPARE(instrument.input(1), std::uint16_t{0});
        QCOMPARE(Decoded_points(instrument), points); // the load itself did not change
    }

    // The sample 1000 (0x03E8) goes into 0x0801 before the span command 0x0011. The 600 points of
    // 500 divisions then read as 1000, so 1.2 points make 2 divisions from here on.
    void span_calibration_makes_the_load_the_sample() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(500);
        Ask(instrument, "06", "080103E8"); // sample 1000
        Ask(instrument, "06", "08000011");
        QCOMPARE(instrument.input(1), std::uint16_t{1000});
        QCOMPARE(Decoded_points(instrument), Step1_points(500));
        // The new span holds for other loads: 2000 divisions take the points 1000 took before.
        instrument.set_gross_divisions(2000);
        QCOMPARE(Decoded_points(instrument), Step1_points(1000));
    }

    // With a negative load the command is still acknowledged by its echo, but the gross keeps its
    // 20-division magnitude.
    void span_calibration_without_load_changes_nothing() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(-20);
        Ask(instrument, "06", "080103E8");
        QVERIFY(Ask(instrument, "06", "08000011").starts_with(":0106080000"));
        QCOMPARE(instrument.input(1), std::uint16_t{20});
    }

    void datasheet_dead_load_takes_the_weight_shown() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(12);
        // The weight shown goes into the dead load: capacity 50000, 2.0000 mV/V, net capacity
        // 49988, dead load 12.
        Ask(instrument, "10", "100000070E0000C3504E200000C3440000000C");
        QCOMPARE(instrument.input(1), std::uint16_t{0});
        QCOMPARE(Decoded_points(instrument), 14LL);
    }

    // Only the sensitivity register is written, with 0; the gross of 12 stays, so no recalibration
    // followed.
    void datasheet_with_zero_sensitivity_keeps_the_calibration() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(12);
        Ask(instrument, "06", "10020000");
        QCOMPARE(instrument.input(1), std::uint16_t{12});
    }

    // Writing step 2 keeps the load in units and halves the divisions: gross 1000 becomes 500 and
    // net 600 becomes 300. set_division_code only sets the register, which then reads back 5.
    void division_written_by_the_program_keeps_the_load() {
        Instrument_model instrument(1);
        instrument.set_gross_divisions(1000);
        instrument.set_net_divisions(600);
        Ask(instrument, "06", "1050000A"); // step 2
        QCOMPARE(instrument.input(1), std::uint16_t{500});
        QCOMPARE(instrument.input(0), std::uint16_t{300});
        // Setting it up from a test leaves the divisions as they are.
        instrument.set_division_code(5);
        QCOMPARE(instrument.input(1), std::uint16_t{500});
        QCOMPARE(Q(Ask(instrument, "03", "10500001")), QString(":0103020005F5\r\n"));
    }

    // The set-points 100 and 300 and division code 5 are written first, so the reset has values to
    // undo. The reset is acknowledged, then the instrument is silent. At 0.9 s it is still silent;
    // after 1.1 s it answers again with both set-points 0 and code 9.
    void memory_reset_restores_factory_values_after_silence() {
        Instrument_model instrument(7);
        Ask(instrument, "10", "01100002040064012C");
        Ask(instrument, "06", "10500005");
        QCOMPARE(Q(Ask(instrument, "10", "080000020400189619")), QString(":071008000002DF\r\n"));
        QVERIFY(instrument.restarting());
        QCOMPARE(Q(Ask(instrument, "07", "")), QString());
        instrument.advance(0.9);
        QCOMPARE(Q(Ask(instrument, "07", "")), QString());
        instrument.advance(0.2);
        QVERIFY(!instrument.restarting());
        QCOMPARE(Q(Ask(instrument, "03", "01100002")), QString(":07030400000000F2\r\n"));
        QCOMPARE(instrument.holding(0x1050), std::uint16_t{9});
        QCOMPARE(instrument.address(), 7); // it stays where the bus knows it
    }

    void memory_reset_needs_the_access_code() {
        Instrument_model instrument(1);
        Ask(instrument, "10", "01100002040064012C");
        // 38425.0 typed: the point goes, 384250 keeps its low 16 bits, 0xDCFA.
        QVERIFY(Check_reply(Ask(instrument, "10", "08000002040018DCFA"), "100800") ==
                Reply_verdict::Accepted);
        QVERIFY(!instrument.restarting());
        QCOMPARE(instrument.holding(0x0110), std::uint16_t{100});
    }

    // 100 is stored, then 300 is written but not stored; the restore answers, falls silent, and
    // after Restart_seconds holds 100 again.
    void restore_returns_to_what_was_stored() {
        Instrument_model instrument(1);
        Ask(instrument, "10", "011000020400640064");
        Ask(instrument, "06", "08000020"); // store
        Ask(instrument, "10", "0110000204012C012C");
        QCOMPARE(Q(Ask(instrument, "06", "08000021")), QString(":010608000021D0\r\n"));
        QCOMPARE(Q(Ask(instrument, "07", "")), QString());
        instrument.advance(Instrument_model::Restart_seconds);
        QVERIFY(!instrument.restarting());
        QCOMPARE(instrument.holding(0x0110), std::uint16_t{100});
        // Never stored: gone with the next restore.
        QCOMPARE(Check_reply(Ask(instrument, "06", "10100002"), "061010"), Reply_verdict::Accepted);
        QCOMPARE(instrument.holding(0x1010), std::uint16_t{2});
        Ask(instrument, "06", "08000021");
        instrument.advance(Instrument_model::Restart_seconds);
        QCOMPARE(instrument.holding(0x1010), std::uint16_t{0});
    }

    void restart_silence_lasts_as_set_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<double>("seconds"); // negative: not set
        const QString restore = "06 08000021", reset = "10 080000020400189619";
        QTest::newRow("restore, as it comes") << restore << -1.0;
        QTest::newRow("restore, 0.3 s") << restore << 0.3;
        QTest::newRow("memory reset, 2.5 s") << reset << 2.5;
        QTest::newRow("restore, no silence") << restore << 0.0;
    }
    // The instrument must still be silent 0.05 s before the set time ends and answer 0.05 s after
    // it. With 0 seconds it answers at once, so the waiting step is skipped.
    void restart_silence_lasts_as_set() {
        QFETCH(QString, request);
        QFETCH(double, seconds);
        Instrument_model instrument(1);
        if (seconds >= 0) instrument.set_restart_seconds(seconds);
        const double silence = seconds >= 0 ? seconds : Instrument_model::Restart_seconds;
        Send_all(instrument, {request});
        if (silence > 0) {
            instrument.advance(silence - 0.05);
            QCOMPARE(Q(Ask(instrument, "07", "")), QString());
            instrument.advance(0.1);
        }
        QCOMPARE(Q(Ask(instrument, "07", "")), QString(":010704F4\r\n"));
    }

    // start is the register where the fault applies and times is how many writes it affects; the
    // rows with 0 apply it every time.
    void write_faults_data() {
        QTest::addColumn<int>("fault"); // 0 refuse, 1 drop the acknowledgement
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("times");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("replies"); // "ack", "none" or an exception code
        QTest::addColumn<QString>("read");        // then read this
        QTest::addColumn<QString>("values");      // and find these data

        const QString filter9 = "10 110000050A00090004006400040000";
        const QString setpoints_a = "10 01100002040064012C", setpoints_b = "10 011000020400C8012C";
        // Refused writes leave 0x1100 at the 5 a fresh instrument holds; with one refusal, the
        // second write lands 9.
        QTest::newRow("refused every time") << 0 << 0x1100 << 0 << QStringList{filter9, filter9}
                                            << QStringList{"04", "04"} << "03 11000001"
                                            << "0005";
        QTest::newRow("refused once, then taken")
            << 0 << 0x1100 << 1 << QStringList{filter9, filter9} << QStringList{"04", "ack"}
            << "03 11000001"
            << "0009";
        // A fault at 0x1100 applies only to a write whose block starts there: the write to 0x1101
        // and the set-points go through.
        QTest::newRow("only the block that starts there")
            << 0 << 0x1100 << 0 << QStringList{"06 11010003", setpoints_a}
            << QStringList{"ack", "ack"} << "03 11010001"
            << "0003";
        // A fault on 0x0800 refuses the memory reset, so division code 5 survives.
        QTest::newRow("memory reset refused")
            << 0 << 0x0800 << 0 << QStringList{"06 10500005", "10 080000020400189619"}
            << QStringList{"ack", "04"} << "03 10500001"
            << "0005";
        // Dropping the acknowledgement does not undo the write: the set-points read back 100 and
        // 300.
        QTest::newRow("acknowledgement lost, the write done")
            << 1 << 0x0110 << 1 << QStringList{setpoints_a} << QStringList{"none"} << "03 01100002"
            << "0064012C";
        QTest::newRow("only the first acknowledgement lost")
            << 1 << 0x0110 << 1 << QStringList{setpoints_a, setpoints_b}
            << QStringList{"none", "ack"} << "03 01100002"
            << "00C8012C";
        // With times 0 every acknowledgement is lost, yet each write is done, so the last one, 200
        // and 300, is read back.
        QTest::newRow("every acknowledgement lost")
            << 1 << 0x0110 << 0 << QStringList{setpoints_b, setpoints_a, setpoints_b}
            << QStringList{"none", "none", "none"} << "03 01100002"
            << "00C8012C";
        // The start of the output test unanswered, sent again and answered, then the coils.
        QTest::newRow("lost in a two-slot sequence")
            << 1 << 0x0802 << 1 << QStringList{"06 08020005", "06 08020005", "0F 000000020103"}
            << QStringList{"none", "ack", "ack"} << "01 00000002"
            << "03";
        // The fault on coil address 0 drops the acknowledgement of the coil write, yet the coils
        // read 02.
        QTest::newRow("coils") << 1 << 0x0000 << 1 << QStringList{"06 08020005", "0F 000000020102"}
                               << QStringList{"ack", "none"} << "01 00000002"
                               << "02";
        // Mode 7 is refused by the instrument itself with exception 03. That refusal does not use
        // up the one dropped acknowledgement, which falls on the next mode write.
        QTest::newRow("a refusal of its own is no acknowledgement")
            << 1 << 0x0802 << 1 << QStringList{"06 08020007", "06 08020005", "0F 000000020101"}
            << QStringList{"03", "none", "ack"} << "01 00000002"
            << "01";
    }
    // Each request is checked against its row: an acknowledgement, silence, or an exception frame.
    // A final read then shows what the writes left behind.
    void write_faults() {
        QFETCH(int, fault);
        QFETCH(int, start);
        QFETCH(int, times);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, replies);
        QFETCH(QString, read);
        Instrument_model instrument(1);
        instrument.set_write_fault(static_cast<std::uint16_t>(start),
                                   fault ? Write_fault::Drop_ack : Write_fault::Refuse, times);
        for (int k = 0; k < requests.size(); ++k) {
            const QString function = requests[k].left(2);
            const std::string answer =
                Ask(instrument, function.toStdString(), requests[k].mid(3).toStdString());
            if (replies[k] == "ack") {
                QVERIFY2(Check_reply(answer, function.toStdString()) == Reply_verdict::Accepted,
                         qPrintable(requests[k]));
            } else if (replies[k] == "none") {
                QCOMPARE(Q(answer), QString());
            } else {
                // The exception reply sets bit 0x80 of the function, so "10" comes back as 0x90
                // and "06" as 0x86, built in the normal frame form.
                const int code = function.toInt(nullptr, 16) | 0x80;
                QCOMPARE(Q(answer), Q(Build_request(1, Hex2(code), replies[k].toStdString())));
            }
        }
        const std::string answer =
            Ask(instrument, read.left(2).toStdString(), read.mid(3).toStdString());
        QVERIFY2(Check_reply(answer, read.left(2).toStdString()) == Reply_verdict::Accepted,
                 answer.c_str());
        // Skips ':', address, function and byte count (7 characters) and the LRC with CR LF (4).
        // ":0103020009F1\r\n" leaves "0009".
        QTEST(Q(answer.substr(7, answer.size() - 11)), "values");
    }

    // A broadcast gets no reply and passes the refusal by, so it writes 100. The refusal is still
    // pending and falls on the next addressed write, which gets exception 04 and changes nothing.
    void broadcast_writes_pass_the_faults_by() {
        Instrument_model instrument(1);
        instrument.set_write_fault(0x0110, Write_fault::Refuse, 1);
        QVERIFY(!instrument.respond(Build_request(0, "10", "01100002040064012C")));
        QCOMPARE(instrument.holding(0x0110), std::uint16_t{100});
        // The one refusal is still due.
        QCOMPARE(Q(Ask(instrument, "10", "011000020400C8012C")), QString(":0190046B\r\n"));
        QCOMPARE(instrument.holding(0x0110), std::uint16_t{100});
    }

    // Outside the test, the coil write is acknowledged but leaves the coils at 0. Mode 5 starts
    // the test: byte 02 sets output 2, then single writes to coils 1 and 0 build up 0x03. Mode 0
    // releases both.
    void output_test_drives_the_relays() {
        Instrument_model instrument(1);
        // Outside the test the write is taken and the set-points keep driving the relays.
        QCOMPARE(Q(Ask(instrument, "0F",
                       "00000002010"
                       "3")),
                 QString(":010F00000002EE\r\n"));
        QCOMPARE(instrument.coils(), 0);
        Ask(instrument, "06", "08020005");
        Ask(instrument, "0F", "000000020102");
        QCOMPARE(Q(Ask(instrument, "01", "00000002")), QString(":01010102FB\r\n"));
        Ask(instrument, "0F", "000100010101"); // output 2 alone, from coil 1
        QCOMPARE(instrument.coils(), 0x02);
        Ask(instrument, "0F", "000000010101");
        QCOMPARE(instrument.coils(), 0x03);
        Ask(instrument, "06", "08020000");
        QCOMPARE(instrument.coils(), 0);
        // A new test starts with both released.
        Ask(instrument, "06", "08020005");
        QCOMPARE(instrument.coils(), 0);
    }

    // Each row ends in a restart with 500 divisions on the cells; gross is what the restarted
    // instrument shows.
    void calibration_survives_a_restart_only_when_stored_data() {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("gross"); // after the restart they end with, 500 on the cells

        const QString zero = "06 08000010", store = "06 08000020", restore = "06 08000021";
        const QStringList span{"06 080103E8", "06 08000011"}; // the load is 1000
        // Capacity 50000 at 2.0000 mV/V, net capacity 49500, dead load 500: the load is all
        // dead load.
        const QString datasheet = "10 100000070E0000C3504E200000C15C000001F4";
        // Zeroing without storing is lost at the restore: the 500 shows again.
        QTest::newRow("zero, restored") << QStringList{zero, restore} << 500;
        QTest::newRow("zero, stored") << QStringList{zero, store, restore} << 0;
        QTest::newRow("span, restored") << span + QStringList{restore} << 500;
        // The stored span of 1000 shows the same load as 1000 after the restart.
        QTest::newRow("span, stored") << span + QStringList{store, restore} << 1000;
        QTest::newRow("datasheet, restored") << QStringList{datasheet, restore} << 500;
        // The stored dead load of 500 takes the whole load, so gross reads 0.
        QTest::newRow("datasheet, stored") << QStringList{datasheet, store, restore} << 0;
        // The memory reset discards even the stored zero.
        QTest::newRow("zero stored, memory reset")
            << QStringList{zero, store, "10 080000020400189619"} << 500;
    }
    // Every sequence ends in a restore or a memory reset, so the instrument must be restarting
    // before the advance. The points must not move whatever calibration survived.
    void calibration_survives_a_restart_only_when_stored() {
        QFETCH(QStringList, requests);
        Instrument_model instrument(1);
        instrument.set_load_divisions(500);
        Send_all(instrument, requests);
        QVERIFY(instrument.restarting());
        instrument.advance(Instrument_model::Restart_seconds);
        QVERIFY(!instrument.restarting());
        QTEST(int(instrument.input(1)), "gross");
        QCOMPARE(Decoded_points(instrument), Step1_points(500)); // the load never moved
    }

    // Factory analog block: full scale at 50000 divisions, zero weight 0, factory trims.
    void analog_output_data() {
        QTest::addColumn<int>("range");  // 0: 0-20 mA, 1: 4-20 mA, 2: 0-10 V, 3: 0-5 V
        QTest::addColumn<int>("source"); // 0 net, 1 gross, 2 peak
        QTest::addColumn<int>("mode");   // 0x0802
        QTest::addColumn<int>("level");  // 0x0803 written after the mode; -1 not written
        QTest::addColumn<int>("gross");
        QTest::addColumn<int>("net");
        QTest::addColumn<int>("peak");
        QTest::addColumn<double>("output"); // mA or V

        // 12500 of 50000 is a quarter of 0-20 mA, so 5 mA; on 4-20 mA, half of full scale gives 4
        // + 8 = 12 mA.
        QTest::newRow("net, 0-20 mA") << 0 << 0 << 0 << -1 << 12500 << 12500 << 0 << 5.0;
        QTest::newRow("net, 4-20 mA") << 1 << 0 << 0 << -1 << 25000 << 25000 << 0 << 12.0;
        QTest::newRow("net, 0-10 V") << 2 << 0 << 0 << -1 << 10000 << 10000 << 0 << 2.0;
        // 60000 is beyond full scale and the output is clamped at the top, 5 V.
        QTest::newRow("beyond full scale, 0-5 V")
            << 3 << 0 << 0 << -1 << 60000 << 60000 << 0 << 5.0;
        // A negative net gives the bottom of the range, 4 mA, not less.
        QTest::newRow("net below zero") << 1 << 0 << 0 << -1 << 500 << -100 << 0 << 4.0;
        QTest::newRow("gross") << 0 << 1 << 0 << -1 << 25000 << 0 << 0 << 10.0;
        QTest::newRow("peak") << 0 << 2 << 0 << -1 << 5000 << 5000 << 40000 << 16.0;
        // Modes 3 and 4 hold the bottom or the top whatever the weight: 4 mA and 10 V here.
        QTest::newRow("zero adjustment holds the bottom")
            << 1 << 0 << 3 << -1 << 25000 << 25000 << 0 << 4.0;
        QTest::newRow("full-scale adjustment holds the top")
            << 2 << 0 << 4 << -1 << 0 << 0 << 0 << 10.0;
        // Mode 6 is the analog test: level 32000 is half of 64000, so 12 mA on 4-20. Past 64000
        // the output stops at 20 mA.
        QTest::newRow("analog test at half") << 1 << 0 << 6 << 32000 << 0 << 0 << 0 << 12.0;
        QTest::newRow("analog test, no level yet")
            << 1 << 0 << 6 << -1 << 25000 << 25000 << 0 << 4.0;
        QTest::newRow("analog test past 100 per cent")
            << 0 << 0 << 6 << 65535 << 0 << 0 << 0 << 20.0;
        // A level written outside mode 6 leaves the weight's own output, 5 mA.
        QTest::newRow("level outside the analog test")
            << 0 << 0 << 0 << 64000 << 12500 << 12500 << 0 << 5.0;
        // Mode 5, the relay test, leaves the analog output on the weight.
        QTest::newRow("relay output test") << 0 << 0 << 5 << -1 << 25000 << 25000 << 0 << 10.0;
    }
    // The source goes to 0x4001 and the range to 0x4002 before the mode and level, so the mode
    // acts on the chosen range.
    void analog_output() {
        QFETCH(int, range);
        QFETCH(int, source);
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, gross);
        QFETCH(int, net);
        QFETCH(int, peak);
        QFETCH(double, output);
        Instrument_model instrument(1);
        instrument.set_gross_divisions(gross);
        instrument.set_net_divisions(net);
        // The peak is placed straight into register 0x0200.
        instrument.set_holding(0x0200, static_cast<std::uint16_t>(peak));
        QStringList requests{QString::asprintf("06 4001%04X", source),
                             QString::asprintf("06 4002%04X", range)};
        if (mode) requests << QString::asprintf("06 0802%04X", mode);
        if (level >= 0) requests << QString::asprintf("06 0803%04X", level);
        Send_all(instrument, requests);
        QVERIFY2(Near(instrument.analog_output(), output),
                 qPrintable(QString::number(instrument.analog_output(), 'g', 12)));
    }

    // 4-20 mA. Each trim moves its own end of the range by one converter count a count, and
    // the weight's output with it.
    void analog_trims_move_their_end_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("zero_trim");
        QTest::addColumn<int>("full_scale_trim");
        QTest::addColumn<double>("output");

        // Moving the zero trim from 120 to 140 raises 4 mA by 20 counts. Trimming down to 0 lowers
        // it by 120 counts.
        QTest::newRow("zero up 20") << 3 << 140 << 63900 << 4 + 20 * Count_mA;
        QTest::newRow("zero down to 0") << 3 << 0 << 63900 << 4 - 120 * Count_mA;
        QTest::newRow("full scale down 100") << 4 << 120 << 63800 << 20 - 100 * Count_mA;
        // Each trim moves only its own end: a zero trim leaves 20 mA on top and a full-scale trim
        // leaves 4 mA at the bottom.
        QTest::newRow("zero trim leaves the top") << 4 << 140 << 63900 << 20.0;
        QTest::newRow("full-scale trim leaves the bottom") << 3 << 120 << 63000 << 4.0;
        // Half way up, half the zero's shift.
        QTest::newRow("weight at half") << 0 << 140 << 63900 << 12 + 10 * Count_mA;
    }
    void analog_trims_move_their_end() {
        QFETCH(int, mode);
        QFETCH(int, zero_trim);
        QFETCH(int, full_scale_trim);
        QFETCH(double, output);
        Instrument_model instrument(1);
        // 25000 divisions is half of the factory full scale; 06 4002 0001 picks 4-20 mA.
        instrument.set_load_divisions(25000);
        QStringList requests{"06 40020001"};
        if (mode) requests << QString::asprintf("06 0802%04X", mode);
        // Written singly while the mode lasts, as the adjustment buttons do.
        requests << QString::asprintf("06 4003%04X", zero_trim)
                 << QString::asprintf("06 4004%04X", full_scale_trim);
        Send_all(instrument, requests);
        QVERIFY2(Near(instrument.analog_output(), output),
                 qPrintable(QString::number(instrument.analog_output(), 'g', 12)));
    }

    // On the factory 0-20 mA range, mode 3 holds the bottom, and zero trim 0 puts it below 0 mA.
    // The output stops at exactly 0.0.
    void analog_output_cannot_go_below_nothing() {
        Instrument_model instrument(1);
        Send_all(instrument, {"06 08020003", "06 40030000"}); // 0-20 mA, trimmed below 0
        QCOMPARE(instrument.analog_output(), 0.0);
    }

    // The analog test starts at the bottom each time and gives the output back to the weight
    // when it ends, by the end-test request or by a restart.
    void analog_test_runs_from_its_start_to_its_end() {
        // With the load at 10 mA, level 0xFA00 (64000) is ignored until mode 6. The test starts at
        // 0 mA, and 64000 then gives 20. Ending with mode 0, or restarting with 08000021, gives
        // the weight's 10 back. A new start is back at 0 and 0x7D00 (32000) gives 10.
        Instrument_model instrument(1);
        instrument.set_load_divisions(25000); // 10 mA on 0-20 mA
        const auto output_after = [&](const QString& request) {
            Send_all(instrument, {request});
            return instrument.analog_output();
        };
        QVERIFY(Near(output_after("06 0803FA00"), 10)); // no test yet: the weight's
        QVERIFY(Near(output_after("06 08020006"), 0));
        QVERIFY(Near(output_after("06 0803FA00"), 20));
        QVERIFY(Near(output_after("06 08020000"), 10));
        QVERIFY(Near(output_after("06 08020006"), 0));
        QVERIFY(Near(output_after("06 08037D00"), 10));
        QVERIFY(Near(output_after("06 0803FA00"), 20));
        QVERIFY(Near(output_after("06 08000021"), 10));
    }

    // The input byte 0x02 reads as 02 for two inputs from input 0, and as 01 for the one input at
    // address 1.
    void digital_inputs() {
        Instrument_model instrument(1);
        instrument.set_inputs(0x02);
        QCOMPARE(Q(Ask(instrument, "02", "00000002")), QString(":01020102FA\r\n"));
        QCOMPARE(Q(Ask(instrument, "02", "00010001")), QString(":01020101FB\r\n"));
    }

    // config goes to 0x2000 for output 1 or 0x2004 for output 2, and the set-point to 0x0110 or
    // 0x0111. In the rows, bit 1 compares gross, 4 inverts the contact and 8 works on negative
    // weight.
    void set_point_relays_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("setpoint");
        QTest::addColumn<QList<int>>("weights"); // net, or gross for a gross output
        QTest::addColumn<QList<int>>("contacts");

        // Hysteresis 2 (factory): once on, the output holds down to set-point - 2.
        QTest::newRow("net, normally open")
            << 1 << 0 << 100 << QList<int>{99, 100, 98, 97, 100} << QList<int>{0, 1, 1, 0, 1};
        QTest::newRow("normally closed")
            << 1 << 4 << 100 << QList<int>{99, 100} << QList<int>{1, 0};
        // With the negative bit, -50 reaches set-point 50 and switches on, and +50 does not.
        QTest::newRow("negative weight")
            << 2 << 8 << 50 << QList<int>{-49, -50, 50} << QList<int>{0, 1, 0};
        QTest::newRow("gross") << 2 << 1 << 100 << QList<int>{150, 10} << QList<int>{1, 0};
        // A set-point of 0 leaves the relay off even at 500.
        QTest::newRow("set-point 0 is off")
            << 1 << 0 << 0 << QList<int>{0, 500} << QList<int>{0, 0};
    }
    void set_point_relays() {
        QFETCH(int, output);
        QFETCH(int, config);
        QFETCH(int, setpoint);
        QFETCH(QList<int>, weights);
        QFETCH(QList<int>, contacts);
        Instrument_model instrument(1);
        const auto base = static_cast<std::uint16_t>(output == 1 ? 0x2000 : 0x2004);
        instrument.set_holding(base, static_cast<std::uint16_t>(config));
        instrument.set_holding(static_cast<std::uint16_t>(0x0110 + output - 1),
                               static_cast<std::uint16_t>(setpoint));
        // Weights go through the gross setter when config bit 1 is set, and through the net setter
        // otherwise, so each row drives the weight its relay compares.
        for (int k = 0; k < weights.size(); ++k) {
            if (config & 1)
                instrument.set_gross_divisions(weights[k]);
            else
                instrument.set_net_divisions(weights[k]);
            // Coil bit output - 1 is the contact of that output.
            QCOMPARE(instrument.coils() >> (output - 1) & 1, contacts[k]);
        }
    }

    // Each load is held for 0.1 s before register 0x0200 is read. A lower load keeps the highest
    // so far, and weights below zero give 0.
    void peak_holds_the_highest_gross_data() {
        QTest::addColumn<QList<int>>("loads"); // gross weights in turn, divisions
        QTest::addColumn<QList<int>>("peaks"); // register 0x0200 after each
        QTest::newRow("rises, then holds")
            << QList<int>{100, 500, 200, 499} << QList<int>{100, 500, 500, 500};
        QTest::newRow("never below 0") << QList<int>{-50, -10, 30} << QList<int>{0, 0, 30};
    }
    void peak_holds_the_highest_gross() {
        QFETCH(QList<int>, loads);
        QFETCH(QList<int>, peaks);
        Instrument_model instrument(1);
        for (int k = 0; k < loads.size(); ++k) {
            instrument.set_load_divisions(loads[k]);
            instrument.advance(0.1);
            const std::string answer = Ask(instrument, "03", "02000001");
            QCOMPARE(Check_reply(answer, "0302"), Reply_verdict::Accepted);
            QCOMPARE(Reply_register(answer, 0), peaks[k]);
        }
        // A tare moves the net weight, not the peak.
        instrument.set_net_divisions(loads.last() + 1000);
        QCOMPARE(int(instrument.holding(0x0200)), peaks.last());
    }

    // After 500 and then 200, the peak reads 500 (0x01F4). Once the restart ends, the peak is
    // started again from the 200 on the scale.
    void restart_starts_the_peak_again() {
        Instrument_model instrument(1);
        instrument.set_load_divisions(500);
        instrument.set_load_divisions(200);
        QCOMPARE(Q(Ask(instrument, "03", "02000001")), QString(":0103020"
                                                               "1F405\r\n"));
        // A restart forgets it and starts from the weight on the scale.
        Ask(instrument, "06", "08000021");
        instrument.advance(Instrument_model::Restart_seconds);
        QCOMPARE(instrument.holding(0x0200), std::uint16_t{200});
    }

    void wobble_moves_smoothly_and_repeatably() {
        // Two instruments with the same settings must give the same weight and status at each
        // step, so the wobble depends on time alone.
        Instrument_model a(1), b(1);
        for (Instrument_model* instrument : {&a, &b}) {
            instrument->set_gross_divisions(1000);
            instrument->set_wobble(true);
        }
        int lowest = 1000, highest = 1000, previous = 1000, largest_move = 0;
        // 800 steps of 0.05 s span 40 s. The gross must stay within 980..1020 and change by at
        // most one division a step, and the peak must reach 1020.
        for (int k = 0; k < 800; ++k) { // two periods, 0.05 s apart
            a.advance(0.05);
            b.advance(0.05);
            QCOMPARE(a.input(1), b.input(1));
            QCOMPARE(a.status_byte(), b.status_byte());
            const int gross = a.input(1);
            lowest = std::min(lowest, gross);
            highest = std::max(highest, gross);
            largest_move = std::max(largest_move, std::abs(gross - previous));
            previous = gross;
        }
        QCOMPARE(lowest, 980);
        QCOMPARE(highest, 1020);
        QVERIFY(largest_move <= 1);
        QCOMPARE(a.holding(0x0200), std::uint16_t{1020});
        // With the wobble off, 5 s later the gross is back at 1000 with the stable bit 0x04 set.
        a.set_wobble(false);
        a.advance(5);
        QCOMPARE(a.input(1), std::uint16_t{1000});
        QVERIFY(a.status_byte() & 0x04);
    }

    void stable_follows_motion_data() {
        QTest::addColumn<int>("band"); // motion band register 0x1101, divisions
        QTest::newRow("band 1") << 1;
        QTest::newRow("band 2, as from the factory") << 2;
        QTest::newRow("band 4") << 4;
    }
    // Judged from the weights read alone, over the last half second: the stable bit is off
    // whenever the gross weight moved by more than the band (plus a division of rounding), on
    // whenever it moved by less than the band; and the weight comes to rest, standing still
    // with the bit on for two seconds at a time.
    void stable_follows_motion() {
        // window is Motion_window in ticks, rounded to the nearest. The span compared covers
        // window + 1 samples, from the earliest weight still in the window to the newest.
        QFETCH(int, band);
        Instrument_model instrument(1);
        instrument.set_holding(0x1101, static_cast<std::uint16_t>(band));
        instrument.set_gross_divisions(1000);
        instrument.set_wobble(true);
        constexpr double tick = 0.05;
        constexpr auto window = static_cast<std::ptrdiff_t>(Weighing::Motion_window / tick + 0.5);
        std::vector<int> gross;
        int moving_seen = 0, settled_seen = 0, rest = 0, longest_rest = 0;
        // Runs for two wobble periods, so the weight both moves and settles more than once.
        for (int k = 0; k < 2 * Weighing::Wobble_period / tick; ++k) {
            instrument.advance(tick);
            const bool stable = instrument.status_byte() & 0x04;
            // Compared before the push, so a rest counts only samples that equal the one before
            // and have the stable bit on; rest goes back to 0 on any change.
            const bool same = !gross.empty() && gross.back() == instrument.input(1);
            gross.push_back(instrument.input(1));
            rest = stable && same ? rest + 1 : 0;
            longest_rest = std::max(longest_rest, rest);
            // No verdict until the history covers a whole window.
            if (std::ssize(gross) <= window) continue;
            const auto [low, high] = std::minmax_element(gross.end() - window - 1, gross.end());
            const QByteArray at = QByteArray::number(k * tick) + " s";
            // Below the band the bit must be on; above band + 1 it must be off. A spread of band
            // or band + 1 is not judged either way.
            if (*high - *low < band) {
                QVERIFY2(stable, at);
                ++settled_seen;
            }
            if (*high - *low > band + 1) {
                QVERIFY2(!stable, at);
                ++moving_seen;
            }
        }
        // Both verdicts must have been reached at least once, so neither check passes for lack of
        // cases. The longest rest must reach 2 s, that is 40 ticks.
        QVERIFY(moving_seen > 0);
        QVERIFY(settled_seen > 0);
        QVERIFY(longest_rest * tick >= 2);
    }

    void silent_instrument_answers_nothing() {
        Instrument_model instrument(1);
        instrument.set_silent(true);
        // A silent instrument gives no reply to a correct status request; set_silent(false) brings
        // the normal reply back.
        QCOMPARE(Q(Ask(instrument, "07", "")), QString());
        instrument.set_silent(false);
        QCOMPARE(Q(Ask(instrument, "07", "")), QString(":010704F4\r\n"));
    }
};

QTEST_GUILESS_MAIN(Test_instrument_behaviour)
#include "test_instrument_behaviour.moc"
