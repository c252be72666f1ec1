// The setup window's loop against a simulated instrument, stepped pass by pass: the requests
// of each pass in order, and what the window is told.
#include <QTest>
#include <algorithm>

#include "setup/setup_board.h"
#include "setup/setup_line_loop.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

class Test_setup_loop : public QObject {
    Q_OBJECT
private slots:
    void first_pass_reads_everything_once_then_steady_passes_read_the_live_state() {
        Bench bench;
        bench.instrument.set_holding(0x0110, 100);
        bench.instrument.set_holding(0x0111, 7);
        const std::vector<std::string> first = {Division, Version,   Status, Live,
                                                Inputs,   Setpoints, Outputs};
        QCOMPARE(bench.pass(), first);
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("   50.0")); // gross, step 2
        QVERIFY(!bench.view.box(Status_box::Versione).empty());
        QCOMPARE(bench.view.values.Set1, std::string("   20.0"));
        QCOMPARE(bench.view.values.Set2, std::string("    1.4"));
        QCOMPARE(bench.view.values.ValDiv, 7);
        QVERIFY(bench.loop.flags().Setpoints_read);

        const std::vector<std::string> steady = {Status, Live, Inputs, Outputs};
        QCOMPARE(bench.pass(), steady);
        QCOMPARE(bench.pass(), steady);
        QCOMPARE(int(bench.state.Fail_count[Address]), 0);
    }

    void live_texts_follow_the_weight_mode_and_status_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<bool>("net_lamp");
        QTest::newRow("net, negative") << 1 << 0x01 << "  -50.0" << true;
        QTest::newRow("gross ignores the net sign") << 2 << 0x01 << "   50.0" << false;
        QTest::newRow("unstable weight state text") << 2 << 0x20 << "-------" << false;
    }
    void live_texts_follow_the_weight_mode_and_status() {
        QFETCH(int, mode);
        QFETCH(int, flags);
        QFETCH(QString, peso);
        QFETCH(bool, net_lamp);
        Bench bench;
        bench.instrument.set_net_divisions(flags & 0x01 ? -250 : 250);
        bench.instrument.set_gross_divisions(250);
        bench.instrument.set_status_flags(flags & ~0x01);
        bench.loop.flags().Weight_mode = mode;
        bench.pass();
        QCOMPARE(QString::fromStdString(bench.view.box(Status_box::Peso)), peso);
        QCOMPARE(bench.view.lamps[Lamp::Net], net_lamp);
        QCOMPARE(int(bench.state.Fail_count[Address]), 0);
    }

    // In peak mode the peak register fills the weight box every pass; the live read leaves it.
    void peak_mode_reads_the_peak_every_pass() {
        Bench bench;
        bench.pass();
        bench.loop.Choose_weight(3);
        bench.instrument.set_holding(0x0200, 400);
        const std::vector<std::string> steady = {Status, Live, Inputs, Peak, Outputs};
        QCOMPARE(bench.pass(), steady);
        QCOMPARE(bench.pass(), steady);
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("   80.0"));
    }

    void setup_mode_reads_the_tab_shown_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("reads"); // after the live reads, before the outputs
        QTest::newRow("configuration, then division and mode")
            << 0 << QStringList{"10000007", "div", "opmode"};
        QTest::newRow("calibration reads nothing") << 1 << QStringList{};
        QTest::newRow("parameters") << 2 << QStringList{"11000005"};
        QTest::newRow("relay outputs") << 3 << QStringList{"20000008"};
        QTest::newRow("serial") << 4 << QStringList{"30000008"};
        QTest::newRow("analog") << 5 << QStringList{"40000006"};
        QTest::newRow("test reads nothing") << 6 << QStringList{};
    }
    void setup_mode_reads_the_tab_shown() {
        QFETCH(int, tab);
        QFETCH(QStringList, reads);
        Bench bench;
        bench.pass();
        bench.loop.Enter_setup_mode();
        bench.loop.Tab_changed(0, tab);
        std::vector<std::string> expected = {Status, Live, Inputs};
        for (const QString& read : reads)
            expected.push_back(read == "div"      ? Division
                               : read == "opmode" ? Opmode
                                                  : Frame("03", read.toStdString()));
        expected.push_back(Outputs);
        QCOMPARE(bench.pass(), expected);
        // Read once: the next pass has only the live reads.
        QCOMPARE(bench.pass(), (std::vector<std::string>{Status, Live, Inputs, Outputs}));
        if (!reads.isEmpty()) QCOMPARE(int(bench.loop.flags().Group_read[tab + 1]), 1);
    }

    void tab_blocks_fill_the_fields() {
        Bench bench;
        bench.instrument.set_holding(0x1000, 0x0001); // capacity 0x000186A0 = 100000
        bench.instrument.set_holding(0x1001, 0x86A0);
        bench.instrument.set_holding(0x1002, 20000); // 2.0000 mV/V
        bench.instrument.set_holding(0x3000, 9);     // no such baud rate: keeps the selection
        bench.instrument.set_holding(0x3001, 5);     // Modbus, at its own address
        bench.instrument.set_holding(0x3002, Address);
        bench.instrument.set_holding(0x4000, 1000); // full scale, step 2 and 1 decimal
        bench.pass();
        bench.loop.Enter_setup_mode();
        bench.pass();
        QCOMPARE(bench.view.values.Capac, std::string(" 100000"));
        QCOMPARE(bench.view.values.Sensib, std::string(" 2.0000"));
        for (int tab : {4, 5}) {
            bench.loop.Tab_changed(0, tab);
            bench.pass();
        }
        QCOMPARE(bench.view.values.Baud, 1);
        QCOMPARE(bench.view.values.ModSer, 5);
        QCOMPARE(bench.view.values.Indir, std::string("3"));
        QCOMPARE(bench.view.values.FsAna, std::string("  200.0"));
        QCOMPARE(bench.view.groups.back(), Group::Analog);
    }

    // A block reply refused leaves the fields and the read mark; the next pass asks again.
    void refused_block_reply_is_asked_again_data() {
        QTest::addColumn<QString>("reply");
        std::string bad_lrc = Reply("030A00050002000000020064");
        bad_lrc[bad_lrc.size() - 3] ^= 1;
        QTest::newRow("wrong LRC") << QString::fromStdString(bad_lrc);
        QTest::newRow("byte count of two registers")
            << QString::fromStdString(Reply("030400050002"));
        QTest::newRow("byte count of five, two registers")
            << QString::fromStdString(Reply("030A00050002"));
        QTest::newRow("another function") << QString::fromStdString(Reply("04020005"));
    }
    void refused_block_reply_is_asked_again() {
        QFETCH(QString, reply);
        Bench bench;
        bench.pass();
        bench.loop.Enter_setup_mode();
        bench.loop.Tab_changed(0, 2);
        bench.link.replies[Body(Frame("03", "11000005"))] = reply.toStdString();
        const Param_set before = bench.loop.fields();
        const std::string block = Frame("03", "11000005");
        for (int pass = 0; pass < 2; ++pass) {
            const auto requests = bench.pass();
            QVERIFY(std::count(requests.begin(), requests.end(), block) == 1);
            QCOMPARE(int(bench.loop.flags().Group_read[3]), 0);
        }
        QVERIFY(bench.loop.fields() == before);
        QVERIFY(bench.view.groups.empty() || bench.view.groups.back() != Group::Parameters);
    }

    void lost_instrument_shows_error_then_comes_back_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("error");
        QTest::newRow("Italian") << 0 << "ERRORE";
        QTest::newRow("English") << 1 << "ERROR";
    }
    void lost_instrument_shows_error_then_comes_back() {
        QFETCH(int, language);
        QFETCH(QString, error);
        Prog_settings settings;
        settings.Language_flag = language;
        Bench bench(settings);
        bench.pass();
        bench.instrument.set_silent(true);
        bench.pass();
        bench.pass();
        QVERIFY(bench.view.box(Status_box::Versione) != "ERR");
        // The third failed pass: the error texts, then the division and version at once.
        auto requests = bench.pass();
        QCOMPARE(QString::fromStdString(bench.view.box(Status_box::Peso)), error);
        QCOMPARE(bench.view.box(Status_box::Versione), std::string("ERR"));
        QCOMPARE(requests.front(), Status);
        QCOMPARE(requests.at(requests.size() - 3), Division);
        // The fourth pass tries the division code first.
        QCOMPARE(bench.pass().front(), Division);

        bench.instrument.set_silent(false);
        requests = bench.pass();
        QCOMPARE(requests.front(), Division);
        QCOMPARE(int(bench.state.Fail_count[Address]), 0);
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("   50.0"));
        QVERIFY(bench.view.box(Status_box::Versione) != "ERR");
    }

    // After a restart command the weight box says RESET until the instrument answers; then the
    // set-points are read again with the division read again.
    void reset_is_shown_until_the_instrument_answers() {
        Bench bench;
        bench.pass();
        bench.loop.flags().Restart_pending = true;
        bench.instrument.set_silent(true);
        bench.pass();
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("RESET"));
        QVERIFY(!bench.loop.flags().Setpoints_read);
        QCOMPARE(int(bench.state.Div_value[Address]), 0);
        bench.pass();
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("RESET"));

        bench.instrument.set_silent(false);
        const auto requests = bench.pass();
        QVERIFY(!bench.loop.flags().Restart_pending);
        QCOMPARE(requests.front(), Division);
        QVERIFY(std::find(requests.begin(), requests.end(), Setpoints) != requests.end());
        QCOMPARE(bench.view.box(Status_box::Peso), std::string("   50.0"));
    }

    // A queued write goes out alone: no read before it in its pass.
    void leaving_the_test_tab_ends_the_test_before_any_read() {
        Bench bench;
        bench.pass();
        bench.loop.Enter_setup_mode();
        bench.pass();
        bench.loop.Tab_changed(6, 2);
        QCOMPARE(bench.pass(), std::vector<std::string>{End_test});
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.loop.write_slots().first().empty());
        const auto requests = bench.pass();
        QVERIFY(std::find(requests.begin(), requests.end(), Frame("03", "11000005")) !=
                requests.end());
    }

    // Leaving setup mode ends any test; the file menu comes back in the next pass.
    void leaving_setup_mode_queues_the_end_of_test_and_gives_the_menu_back() {
        Bench bench;
        bench.pass();
        bench.loop.Enter_setup_mode();
        bench.pass();
        bench.loop.Leave_setup_mode();
        QCOMPARE(bench.pass(), std::vector<std::string>{End_test});
        QVERIFY(bench.view.file_menu_enabled >= 1);
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(!bench.loop.Fl_setup());
    }

    void offline_passes_send_nothing() {
        Bench bench;
        bench.loop.flags().Offline_edit = true;
        int file_steps = 0;
        bench.loop.File_step = [&](Setup_loop&) { ++file_steps; };
        QCOMPARE(bench.pass(), std::vector<std::string>{});
        QCOMPARE(bench.view.box(Status_box::Peso), std::string(" Edit "));
        QCOMPARE(file_steps, 1);
    }

    // Offline the exchange thread sleeps until the window posts something; the menu's file
    // request, posted, wakes it, and the pass that serves it runs the file step.
    void offline_loop_has_work_only_when_asked() {
        Bench bench;
        Setup_board board{Initial_param_set(Address)};
        Setup_line_loop line_loop{bench.loop, board, [](Setup_batch) {}};
        int wakes = 0;
        bench.loop.set_wake([&] { ++wakes; });
        int file_steps = 0;
        bench.loop.File_step = [&](Setup_loop& loop) {
            file_steps += loop.flags().File_request != 0;
            loop.flags().File_request = 0;
        };
        QVERIFY(line_loop.has_work());
        bench.loop.post([](Setup_loop& loop) { loop.flags().Offline_edit = true; });
        QCOMPARE(wakes, 1);
        line_loop.run_pass();
        QVERIFY(!line_loop.has_work());

        bench.loop.post([](Setup_loop& loop) { loop.flags().File_request = 1; });
        QCOMPARE(wakes, 2);
        QVERIFY(line_loop.has_work());
        QCOMPARE(line_loop.run_pass().exchanges, 0);
        QCOMPARE(file_steps, 1);
        QVERIFY(!line_loop.has_work());
    }

    void reading_all_groups_from_a_silent_instrument_tries_each_tab_five_times() {
        Bench bench;
        bench.instrument.set_silent(true);
        bench.loop.Read_all_groups();
        QCOMPARE(int(bench.line.requests().size()), 5 * 5);
        QCOMPARE(bench.view.tabs, (std::vector<int>{0, 2, 3, 4, 5}));
        QVERIFY(!bench.loop.flags().Read_all_ok);

        Bench answering;
        answering.pass();
        answering.line.clear_requests();
        answering.loop.Read_all_groups();
        QVERIFY(answering.loop.flags().Read_all_ok);
        // Five blocks, and the division and mode after the configuration block.
        QCOMPARE(int(answering.line.requests().size()), 5 + 2);
    }

    // The serial block waits behind the end of any test and goes out in the same pass; from
    // then on the instrument is asked at the address the block gave it.
    void serial_block_follows_the_end_of_test_in_the_same_pass() {
        Bench bench;
        bench.pass();
        const std::string serial = Frame("10", "3000000810"
                                               "0001"
                                               "0005"
                                               "0007"
                                               "0000"
                                               "0006"
                                               "0000"
                                               "0001"
                                               "0000");
        bench.loop.write_slots().put_first(End_test);
        bench.loop.write_slots().put_second(serial);
        bench.loop.write_slots().hold();
        QCOMPARE(bench.pass(), (std::vector<std::string>{End_test, serial}));
        QCOMPARE(bench.state.Current_addr, 7);
        QCOMPARE(bench.view.written, std::vector<Group>{Group::Serial});
        QVERIFY(!bench.loop.write_slots().pending());
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        QCOMPARE(bench.pass().front(), Build_request(7, "03", "10500001"));
    }

    // The second request of a sequence waits for the first's acknowledgement: a lost one
    // sends the first again, not the second behind it; given up, it takes the second along.
    void second_request_waits_for_the_first() {
        Bench bench;
        bench.pass();
        const std::string start = Frame("06", "08020005");
        const std::string coils = Frame("0F", "0000000201"
                                              "02");
        bench.link.replies[Body(start)] = ""; // its acknowledgement is lost
        bench.loop.write_slots().put_first(start);
        bench.loop.write_slots().put_second(coils);
        bench.loop.write_slots().hold();
        QCOMPARE(bench.pass(), std::vector<std::string>{start});
        bench.link.replies.clear();
        QCOMPARE(bench.pass(), (std::vector<std::string>{start, coils}));
        QVERIFY(!bench.loop.write_slots().pending());

        bench.link.replies[Body(start)] = "";
        bench.loop.write_slots().put_first(start);
        bench.loop.write_slots().put_second(coils);
        bench.loop.write_slots().hold();
        for (int pass = 0; pass < 6; ++pass)
            QCOMPARE(bench.pass(), std::vector<std::string>{start});
        QVERIFY(bench.loop.write_slots().first().empty() &&
                bench.loop.write_slots().second().empty());
        QVERIFY(!bench.loop.write_slots().pending());

        // Beside an unrelated write, slot 2 is its own request: the relay switches although
        // the set-points are never acknowledged, and their drop leaves it alone.
        const std::string setpoints = Frame("10", "011000020400010002");
        bench.link.replies[Body(setpoints)] = "";
        bench.loop.write_slots().put_first(setpoints);
        bench.loop.write_slots().put_second(coils);
        bench.loop.write_slots().hold();
        QCOMPARE(bench.pass(), (std::vector<std::string>{setpoints, coils}));
        QCOMPARE(bench.instrument.coils(), 2);
        QVERIFY(bench.loop.write_slots().second().empty());
        QVERIFY(bench.loop.write_slots().pending()); // the set-points still wait
        for (int pass = 0; pass < 5; ++pass)
            QCOMPARE(bench.pass(), std::vector<std::string>{setpoints});
        QVERIFY(bench.loop.write_slots().first().empty() && !bench.loop.write_slots().pending());
    }

    void unanswered_write_is_dropped_after_the_sixth_failure() {
        Bench bench;
        bench.pass();
        bench.instrument.set_silent(true);
        const std::string setpoints = Frame("10", "011000020400010002");
        bench.loop.write_slots().put_first(setpoints);
        bench.loop.write_slots().hold();
        for (int failure = 1; failure <= 6; ++failure) {
            QCOMPARE(bench.pass(), std::vector<std::string>{setpoints});
            QCOMPARE(bench.loop.write_slots().pending(), failure < 6);
        }
        QVERIFY(bench.loop.write_slots().first().empty());
        QCOMPARE(bench.loop.write_slots().retries(), 0);
        QVERIFY(bench.view.written.empty()); // the marker stays: the user may send again
    }

    // A handler's request, posted from another thread, is served before the next step.
    void posted_requests_are_served_in_the_pass() {
        Bench bench;
        bench.pass();
        bench.loop.post([](Setup_loop& loop) { loop.Choose_weight(3); });
        const auto requests = bench.pass();
        QVERIFY(std::find(requests.begin(), requests.end(), Peak) != requests.end());
    }
};

QTEST_GUILESS_MAIN(Test_setup_loop)
#include "test_setup_loop.moc"
