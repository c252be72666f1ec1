// Leaving the setup window, as the exchange thread runs the loop: the end of any mode twice,
// the question, the store or restore command, and the thread told to end; nothing while
// offline, and an end all the same when the instrument is silent.
#include <QTest>

#include "../core/param_edits.h"

#include "setup/setup_board.h"
#include "setup/setup_line_loop.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

namespace {

// At address 3, with their LRCs worked out by hand.
const std::string End_of_mode = ":030608020000ED\r\n";
const std::string Store = ":030608000020CF\r\n";
const std::string Restore = ":030608000021CE\r\n";

struct Leave_bench : Bench {
    Setup_board board{Initial_param_set(Address)};
    Setup_line_loop line_loop{loop, board, [](Setup_batch) {}};
    int questions = 0;
    std::size_t sent_before_question = 0;
    bool both_flags_while_asked = false;

    Leave_bench() { pass(); }
    // The leave request as the window posts it, and the pass that serves it.
    Pass_outcome leave(int answer) {
        loop.post([this, answer](Setup_loop& served) {
            served.Leave_setup([this, answer] {
                ++questions;
                sent_before_question = line.requests().size();
                both_flags_while_asked = loop.flags().Exit_save && loop.flags().Exit_reset;
                return answer;
            });
        });
        line.clear_requests();
        return line_loop.run_pass();
    }
    void wait_in_both_slots() {
        loop.write_slots().put_first(Frame("10", "011000020400010002"));
        loop.write_slots().put_second(Frame("06", "08030280"));
        loop.write_slots().hold();
    }
};

} // namespace

class Test_leaving : public QObject {
    Q_OBJECT
private slots:
    void leaving_stores_or_restores_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("restart");
        QTest::newRow("OK stores") << Leave_ok << QString::fromStdString(Store) << false;
        QTest::newRow("NO (Reset) restores")
            << Leave_no_reset << QString::fromStdString(Restore) << true;
        QTest::newRow("closed without an answer stores")
            << Leave_closed << QString::fromStdString(Store) << false;
        QTest::newRow("an answer the dialog does not give stores")
            << 7 << QString::fromStdString(Store) << false;
    }
    void leaving_stores_or_restores() {
        QFETCH(int, answer);
        QFETCH(QString, command);
        QFETCH(bool, restart);
        Leave_bench bench;
        // A write still waiting is replaced by the end of mode and never sent.
        bench.wait_in_both_slots();
        const Pass_outcome outcome = bench.leave(answer);
        QCOMPARE(bench.line.requests(),
                 (std::vector<std::string>{End_of_mode, End_of_mode, command.toStdString()}));
        QCOMPARE(bench.questions, 1);
        QCOMPARE(bench.sent_before_question, std::size_t(2));
        QVERIFY(bench.both_flags_while_asked);
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.exchanges, 3);
        QCOMPARE(bench.loop.flags().Restart_pending, restart);
        QCOMPARE(bench.instrument.restarting(), restart);
        QVERIFY(!bench.loop.flags().Exit_save && !bench.loop.flags().Exit_reset);
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        // Had the thread run another pass, nothing would go out.
        bench.line.clear_requests();
        QVERIFY(bench.line_loop.run_pass().finished);
        QVERIFY(bench.line.requests().empty());
    }

    // Taken back after the end of mode: no store or restore, the loop goes on with nothing
    // queued, and the next leave asks again.
    void leaving_taken_back_sends_no_command() {
        Leave_bench bench;
        bench.wait_in_both_slots();
        const Pass_outcome outcome = bench.leave(Leave_cancel);
        // The rest of the pass reads as any pass does; the only writes are the end of mode.
        const QStringList end_of_mode = Request_texts({"06 0802 0000", "06 0802 0000"});
        QCOMPARE(Writes(bench.line.requests()), end_of_mode);
        QCOMPARE(bench.sent_before_question, std::size_t(2));
        QVERIFY(!outcome.finished);
        QVERIFY(!bench.loop.finished());
        QVERIFY(!bench.loop.flags().Exit_save && !bench.loop.flags().Exit_reset);
        QVERIFY(!bench.loop.flags().Restart_pending);
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        // The passes go on reading the instrument, and nothing queued before goes out.
        const std::vector<std::string> next = bench.pass();
        QVERIFY(!next.empty());
        QVERIFY(Writes(next).isEmpty());
        QVERIFY(bench.leave(Leave_ok).finished);
        QCOMPARE(bench.line.requests(),
                 (std::vector<std::string>{End_of_mode, End_of_mode, Store}));
        QCOMPARE(bench.questions, 2);
        QVERIFY(bench.loop.finished());
    }

    // Closed during a zero calibration's countdown, the window asks first. Wait: the zero
    // command follows the new dead load, then the leave goes on and stores. Abandon: no zero
    // command, and the instrument restarts from what it stored, keeping no part of it.
    void leaving_during_a_calibration_data() {
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QStringList>("writes");
        // The datasheet block first, as the zero calibration's own tests spell it out.
        const QString datasheet = "10 1000";
        QTest::newRow("wait") << true
                              << Request_texts({datasheet, "06 0800 0010", "06 0802 0000",
                                                "06 0802 0000", "06 0800 0020"});
        QTest::newRow("abandon") << false
                                 << Request_texts({datasheet, "06 0802 0000", "06 0802 0000",
                                                   "06 0800 0021"});
    }
    void leaving_during_a_calibration() {
        QFETCH(bool, wait);
        QFETCH(QStringList, writes);
        Leave_bench bench;
        bench.instrument.set_division_code(9);
        bench.instrument.set_gross_divisions(12);
        bench.pass();
        const Param_set values = Edited_set("Capac=1000;Teonet=1000;Teotara=100", Address);
        bench.line.clear_requests();
        bench.loop.post([&](Setup_loop& loop) {
            loop.Zero_calibration(values, [] { return Teor_answer::Ok; });
        });
        bench.loop.run_pass();
        int asked = 0;
        bench.loop.post([&](Setup_loop& loop) {
            loop.Leave_setup([&] { return ++bench.questions, Leave_ok; },
                             [&] {
                                 ++asked;
                                 return wait ? Calibration_leave::Wait : Calibration_leave::Abandon;
                             });
        });
        for (int pass = 0; pass < 12 && !bench.loop.finished(); ++pass)
            bench.loop.run_pass();
        QVERIFY(bench.loop.finished());
        QCOMPARE(asked, 1);
        QCOMPARE(bench.questions, wait ? 1 : 0);
        QStringList sent = Writes(bench.line.requests());
        QVERIFY(!sent.isEmpty() && sent.front().startsWith(writes.front()));
        sent.front() = writes.front();
        QCOMPARE(sent, writes);
    }

    void leaving_while_offline_sends_nothing_and_asks_nothing() {
        Leave_bench bench;
        bench.loop.flags().Offline_edit = true;
        int file_steps = 0;
        bench.loop.File_step = [&](Setup_loop&) { ++file_steps; };
        const Pass_outcome outcome = bench.leave(Leave_no_reset);
        QVERIFY(outcome.finished);
        QVERIFY(bench.line.requests().empty());
        QCOMPARE(bench.questions, 0);
        QCOMPARE(file_steps, 0);
        QVERIFY(!bench.loop.flags().Restart_pending);
        QVERIFY(!bench.loop.flags().Exit_save && !bench.loop.flags().Exit_reset);
    }

    // Each request waits out its time-out; the window is left all the same.
    void leaving_a_silent_instrument_ends_after_its_time_outs() {
        Leave_bench bench;
        bench.instrument.set_silent(true);
        const double before = bench.line.elapsed();
        const Pass_outcome outcome = bench.leave(Leave_no_reset);
        QVERIFY(outcome.finished);
        QCOMPARE(bench.line.requests(),
                 (std::vector<std::string>{End_of_mode, End_of_mode, Restore}));
        QCOMPARE(bench.questions, 1);
        const double timeouts = 3 * Prog_settings{}.Setup_timeout / 1000.0;
        QVERIFY(bench.line.elapsed() - before >= timeouts);
        QVERIFY(bench.loop.flags().Restart_pending);
    }

    // Requests the window posted after the leave find no window to serve.
    void requests_after_leaving_are_dropped() {
        Leave_bench bench;
        bench.loop.post([](Setup_loop& loop) { loop.Leave_setup([] { return Leave_ok; }); });
        bench.loop.post([](Setup_loop& loop) { loop.Start_relay_test(true, true); });
        bench.line.clear_requests();
        QVERIFY(bench.line_loop.run_pass().finished);
        QCOMPARE(bench.line.requests(),
                 (std::vector<std::string>{End_of_mode, End_of_mode, Store}));
        QVERIFY(!bench.loop.output_tests().relay_test_running());
    }
};

QTEST_GUILESS_MAIN(Test_leaving)
#include "test_leaving.moc"
