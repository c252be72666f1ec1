// Calibration through the loop: the zero command with and without the datasheet question,
// the countdown that sends the new dead load first, the span command behind its sample
// weight; and the entry rules of the datasheet values the window asks about.
#include <QTest>

#include "../core/param_edits.h"
#include "setup/datasheet_rules.h"
#include "setup/field_numbers.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

Q_DECLARE_METATYPE(rz::Param_fault)
Q_DECLARE_METATYPE(rz::Capac_exit)

namespace {

const QString Zero_command = Request_text("06 0800 0010");

// Division code 9, step 1 without decimals: the weight box shows the gross divisions.
struct Calibration_bench : Bench {
    explicit Calibration_bench(int gross) {
        instrument.set_division_code(9);
        instrument.set_gross_divisions(gross);
        pass();
    }
    // The writes of the passes from now on, each behind the number of its pass.
    QStringList writes_over(int passes) {
        QStringList writes;
        for (int n = 1; n <= passes; ++n)
            for (const QString& write : Writes(pass()))
                writes << QString("%1: %2").arg(n).arg(write);
        return writes;
    }
};

QStringList Numbered(int pass, const QStringList& writes) {
    QStringList numbered;
    for (const QString& write : writes)
        numbered << QString("%1: %2").arg(pass).arg(Request_text(write));
    return numbered;
}

} // namespace

class Test_calibration : public QObject {
    Q_OBJECT
private slots:
    void zero_calibration_data() {
        QTest::addColumn<int>("gross");
        QTest::addColumn<QString>("edits"); // the window's datasheet values
        QTest::addColumn<int>("answer");    // Teor_answer given when asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("writes"); // over eleven passes
        QTest::addColumn<QString>("shown");      // Teotara and Teonet the window is given, unsent
        QTest::addColumn<bool>("refused");
        const int ok = int(Teor_answer::Ok), no = int(Teor_answer::No);
        const int closed = int(Teor_answer::Closed);
        const QStringList zero_only = Numbered(1, {Zero_command});
        QTest::newRow("nothing on the scale")
            << 0 << "Teotara=100" << ok << false << zero_only << "" << false;
        QTest::newRow("less than the dead load below zero")
            << -50 << "Teotara=30" << ok << false << zero_only << "" << false;
        QTest::newRow("within the dead load below zero, NO")
            << -50 << "Teotara=50" << no << true << zero_only << "" << false;
        QTest::newRow("load on, NO")
            << 12 << "Teotara=100" << no << true << zero_only << "" << false;
        QTest::newRow("load on, dialog closed")
            << 12 << "Teotara=100" << closed << true << zero_only << "" << false;
        // The new dead load 112 leaves 888 of the capacity for the net weight. The block goes
        // out at once; the zero command nine passes later.
        QTest::newRow("load on, OK")
            << 12 << "Capac=1000;Teonet=1000;Teotara=100" << ok << true
            << Numbered(1, {"10 1000 0007 0E 0000 03E8 4E20 0000 0378 0000 0070"}) +
                   Numbered(10, {Zero_command})
            << "112 888" << false;
        QTest::newRow("within the dead load below zero, OK")
            << -50 << "Capac=1000;Teonet=0;Teotara=50" << ok << true
            << Numbered(1, {"10 1000 0007 0E 0000 03E8 4E20 0000 0000 0000 0000"}) +
                   Numbered(10, {Zero_command})
            << "0 0" << false;
        // 40000 does not fit 16 bits: as a 16-bit number it would read -25536, below the dead
        // load, and the question would not be asked at all.
        QTest::newRow("weight beyond 16 bits, OK")
            << 40000 << "Capac=50000;Teonet=40000;Teotara=1000" << ok << true
            << Numbered(1, {"10 1000 0007 0E 0000 C350 4E20 0000 2328 0000 A028"}) +
                   Numbered(10, {Zero_command})
            << "41000 9000" << false;
        // The block's checks refuse it: the zero command of the press goes instead, and the
        // countdown still ends with its own.
        QTest::newRow("datasheet block refused")
            << 12 << "Capac=1000;Teonet=800;Teotara=100;Sensib=0.5000" << ok << true
            << Numbered(1, {Zero_command}) + Numbered(10, {Zero_command}) << "112 800" << true;
    }
    void zero_calibration() {
        QFETCH(int, gross);
        QFETCH(QString, edits);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, writes);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        Calibration_bench bench(gross);
        QCOMPARE(bench.view.box(Status_box::Peso), Pad_display(std::to_string(gross)));
        int questions = 0;
        const Param_set values = Edited_set(edits, Address);
        bench.loop.post([&](Setup_loop& loop) {
            loop.Zero_calibration(values, [&] {
                ++questions;
                return Teor_answer(answer);
            });
        });
        QCOMPARE(bench.writes_over(11), writes);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(bench.loop.calibration().Teor_state(), 0);
        // The new datasheet values show as being written, never as the instrument's own.
        QCOMPARE(
            std::count(bench.view.groups.begin(), bench.view.groups.end(), Group::Configuration),
            0);
        QCOMPARE(bench.view.unsent.size(), std::size_t(shown.isEmpty() ? 0 : 1));
        if (!shown.isEmpty()) {
            const auto& [group, unsent] = bench.view.unsent.front();
            QCOMPARE(group, Group::Configuration);
            QCOMPARE(QString::fromStdString(unsent.Teotara + " " + unsent.Teonet), shown);
        }
        QCOMPARE(bench.view.refused.size(), std::size_t(refused ? 1 : 0));
        if (refused) QCOMPARE(bench.view.refused.front().first, Group::Configuration);
    }

    // A second press during the countdown asks nothing and sends its zero command at once;
    // the countdown still ends with its own.
    void zero_calibration_again_during_the_countdown() {
        Calibration_bench bench(12);
        int questions = 0;
        const auto ask = [&] {
            ++questions;
            return Teor_answer::Ok;
        };
        const Param_set values = Edited_set("Capac=1000;Teonet=500;Teotara=100", Address);
        bench.loop.post([&](Setup_loop& loop) { loop.Zero_calibration(values, ask); });
        QStringList writes = bench.writes_over(3);
        bench.loop.post([&](Setup_loop& loop) { loop.Zero_calibration(values, ask); });
        QCOMPARE(Writes(bench.pass()), QStringList{Zero_command});
        QCOMPARE(questions, 1);
        writes = bench.writes_over(7);
        QCOMPARE(writes, Numbered(6, {Zero_command}));
    }

    void span_calibration_data() {
        QTest::addColumn<int>("division_code");
        QTest::addColumn<QString>("campione");
        QTest::addColumn<QString>("sample"); // register 0x0801 in divisions
        QTest::newRow("step 1") << 9 << "1000"
                                << "03E8";
        QTest::newRow("step 2, one decimal, half a division") << 7 << "100.5"
                                                              << "01F6";
        QTest::newRow("step 5, two decimals") << 5 << "10.5"
                                              << "00D2";
    }
    void span_calibration() {
        QFETCH(int, division_code);
        QFETCH(QString, campione);
        QFETCH(QString, sample);
        Bench bench;
        bench.instrument.set_division_code(division_code);
        bench.pass();
        const std::string text = campione.toStdString();
        const auto sent = bench.pass_with([&](Setup_loop& loop) { loop.Span_calibration(text); });
        // The sample first; its acknowledgement lets the command follow in the same pass.
        QCOMPARE(Texts(sent), Request_texts({"06 0801" + sample, "06 0800 0011"}));
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
    }

    // Nothing to calibrate from, judged by the divisions the sample weight would be sent as:
    // refused before any question, nothing queued, and the window told why. A sample weight
    // is never built from a division not read, nor wrapped past a register.
    void span_refuses_a_sample_weight_it_cannot_send_data() {
        QTest::addColumn<int>("division_code"); // -1: the division not read
        QTest::addColumn<QString>("campione");
        QTest::addColumn<Param_fault>("fault");
        const Param_fault missing = Param_fault::Sample_weight_missing;
        QTest::newRow("as the window opens") << 7 << "      0" << missing;
        QTest::newRow("empty") << 7 << "" << missing;
        QTest::newRow("blank") << 7 << "       " << missing;
        QTest::newRow("zero with decimals") << 7 << "  0.000" << missing;
        QTest::newRow("0.01 on a step of 0.05") << 5 << "0.01" << missing;
        QTest::newRow("0.02 on a step of 0.05") << 5 << "0.02" << missing;
        QTest::newRow("0.001 on a step of 0.05") << 5 << "0.001" << missing;
        QTest::newRow("division not read") << -1 << "100" << Param_fault::Division_unread;
        QTest::newRow("fraction on no decimals") << 9 << "100.5" << Param_fault::Fraction_not_held;
        QTest::newRow("past 65535 divisions of 0.05")
            << 5 << "9999.99" << Param_fault::Weight_out_of_register;
    }
    void span_refuses_a_sample_weight_it_cannot_send() {
        QFETCH(int, division_code);
        QFETCH(QString, campione);
        QFETCH(Param_fault, fault);
        Bench bench;
        bench.link.replies[Body(Status)] = Reply("030700");
        if (division_code > 0) bench.instrument.set_division_code(division_code);
        bench.pass();
        // Lost with the line: the request is served before the division is read again.
        if (division_code < 0) bench.state.Div_value[Address] = 0;
        int questions = 0;
        bool taken = true;
        const auto sent = bench.pass_with([&](Setup_loop& loop) {
            taken = loop.Span_calibration(campione.toStdString(), [&] {
                ++questions;
                return true;
            });
        });
        QVERIFY(!taken);
        QCOMPARE(questions, 0);
        QVERIFY(Writes(sent).isEmpty());
        QVERIFY(!bench.loop.write_slots().pending());
        QCOMPARE(bench.view.spans_refused.size(), std::size_t(1));
        QCOMPARE(Fault_name(bench.view.spans_refused.front()), Fault_name(fault));
    }

    // Asked once per press, only when the last status read did not say stable; No sends
    // nothing at all, yes sends what a stable weight would have sent.
    void unstable_weight_is_asked_about_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("moving");
        QTest::addColumn<bool>("go_on");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("writes");
        const QStringList span = Request_texts({"06 0801 03E8", "06 0800 0011"});
        const QStringList zero{Zero_command};
        QTest::newRow("span, stable") << "span" << false << false << 0 << span;
        QTest::newRow("span, moving, no") << "span" << true << false << 1 << QStringList{};
        QTest::newRow("span, moving, yes") << "span" << true << true << 1 << span;
        QTest::newRow("zero, stable") << "zero" << false << false << 0 << zero;
        QTest::newRow("zero, moving, no") << "zero" << true << false << 1 << QStringList{};
        QTest::newRow("zero, moving, yes") << "zero" << true << true << 1 << zero;
    }
    void unstable_weight_is_asked_about() {
        QFETCH(QString, press);
        QFETCH(bool, moving);
        QFETCH(bool, go_on);
        QFETCH(int, questions);
        QFETCH(QStringList, writes);
        Calibration_bench bench(0);
        // The status byte without, or with, its stable bit 0x04.
        bench.link.replies[Body(Status)] = Reply(moving ? "030700" : "030704");
        bench.pass();
        QCOMPARE(bench.view.lamps[Lamp::Stable], !moving);
        int asked = 0;
        const auto ask = [&] {
            ++asked;
            return go_on;
        };
        const Param_set values = Edited_set("Teotara=100", Address);
        const auto sent = bench.pass_with([&](Setup_loop& loop) {
            if (press == "span")
                QVERIFY(loop.Span_calibration("1000", ask));
            else
                loop.Zero_calibration(values, {}, ask);
        });
        QCOMPARE(asked, questions);
        QCOMPARE(Writes(sent), writes);
    }

    void weight_shown_data() {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<qlonglong>("weight");
        QTest::newRow("half down to even") << "   12.5" << 12LL;
        QTest::newRow("half up to even") << "   13.5" << 14LL;
        QTest::newRow("negative") << "  -50.0" << -50LL;
        QTest::newRow("above 16 bits") << "  40000" << 40000LL;
        QTest::newRow("below 16 bits") << " -40000" << -40000LL;
        QTest::newRow("step 50 at the top") << "3276750" << 3276750LL;
        QTest::newRow("error text") << "ERRORE" << 0LL;
        QTest::newRow("reset text") << "RESET" << 0LL;
        QTest::newRow("motion") << "-------" << 0LL;
    }
    void weight_shown() {
        QFETCH(QString, peso);
        QFETCH(qlonglong, weight);
        QCOMPARE(Weight_shown(peso.toStdString()), weight);
    }

    void capacity_entry_data() {
        QTest::addColumn<QString>("on_focus");
        QTest::addColumn<QString>("on_leave");
        QTest::addColumn<Capac_exit>("exit");
        QTest::newRow("unchanged") << "   1000"
                                   << "1000" << Capac_exit::Lock;
        QTest::newRow("changed") << "   1000"
                                 << "2000" << Capac_exit::Warn_and_lock;
        QTest::newRow("500000") << "      0"
                                << "500000" << Capac_exit::Warn_and_lock;
        QTest::newRow("500001") << "      0"
                                << "500001" << Capac_exit::Keep_focus;
        QTest::newRow("not a number") << "   1000"
                                      << "10 00" << Capac_exit::Keep_focus;
        // Blank is no capacity at all: it would be locked and written as 0.
        QTest::newRow("blank") << "      0"
                               << "   " << Capac_exit::Keep_focus;
        QTest::newRow("rounded on focus, half to even") << "  100.5"
                                                        << "100" << Capac_exit::Lock;
    }
    void capacity_entry() {
        QFETCH(QString, on_focus);
        QFETCH(QString, on_leave);
        QFETCH(Capac_exit, exit);
        const long long old_capac = Capac_on_focus(on_focus.toStdString());
        QCOMPARE(Capac_left(on_leave.toStdString(), old_capac), exit);
    }
};

QTEST_GUILESS_MAIN(Test_calibration)
#include "test_calibration.moc"
