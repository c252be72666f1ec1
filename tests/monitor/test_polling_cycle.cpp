// The monitor's polling cycle against simulated instruments, stepped pass by pass.
#include <QTest>

#include "monitor/monitor_loop.h"
#include "monitor/polling_cycle.h"
#include "protocol/codec.h"
#include "sim/model/bus_model.h"
#include "sim/model/sim_link.h"
#include "table_view.h"

using namespace rz;

namespace {

struct Bench {
    Shared_state state;
    sim::Bus_model bus;
    sim::Sim_link link{bus};
    Table_view view;
    Prog_settings settings;
    Polling_cycle cycle;
    std::vector<int> pauses;
    std::vector<int> handovers;

    explicit Bench(Prog_settings chosen = {})
        : settings(std::move(chosen)), cycle{state, link, view, settings, " ERRORE"} {
        cycle.set_pause([this](int ms) { pauses.push_back(ms); });
        cycle.set_setup_handover([this](int address) { handovers.push_back(address); });
    }
    void tick(std::initializer_list<int> addresses) {
        std::array<bool, Bus_size> enabled{};
        for (int a : addresses)
            enabled[a - 1] = true;
        cycle.Load_enabled(enabled);
        link.clear_requests();
    }
    void passes(int n) {
        for (int i = 0; i < n; ++i)
            cycle.run_pass();
    }
};

} // namespace

class Test_polling_cycle : public QObject {
    Q_OBJECT
private slots:
    void weight_text_data() {
        QTest::addColumn<int>("division_code");
        QTest::addColumn<int>("net");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("shown");
        QTest::newRow("step 10, raw 37") << 12 << 37 << 0 << "    370";
        QTest::newRow("step 5, 2 decimals") << 5 << 1234 << 0 << "  61.70";
        QTest::newRow("negative, step 2, 1 decimal") << 7 << -250 << 0 << "  -50.0";
        QTest::newRow("zero with the sign bit") << 3 << 0 << 0x01 << "   0.00";
        QTest::newRow("0x10 wins over 0x20") << 9 << 100 << 0x30 << "_______";
        QTest::newRow("0x20 wins over 0x40") << 9 << 100 << 0x60 << "-------";
        QTest::newRow("overload") << 9 << 100 << 0x40 << " O - L ";
        QTest::newRow("full 16 bits unsigned") << 14 << 65535 << 0 << "3276750";
    }
    void weight_text() {
        QFETCH(int, division_code);
        QFETCH(int, net);
        QFETCH(int, flags);
        QFETCH(QString, shown);
        Bench b;
        auto& instrument = b.bus.add(3);
        instrument.set_division_code(division_code);
        instrument.set_net_divisions(net);
        instrument.set_status_flags(flags);
        b.tick({3});
        b.passes(1);
        QCOMPARE(QString::fromStdString(b.view.texts[3]), shown);
        QCOMPARE(b.state.Fail_count[3], 0);
    }

    // The requests of the first two passes, byte for byte: the division code only once, and no
    // weight request when the status says the weight cannot be shown.
    void frames_on_the_line() {
        Bench b;
        b.bus.add(1);
        b.bus.add(16).set_status_flags(0x41);
        b.tick({1, 16});
        b.passes(2);
        const std::vector<std::string> expected = {
            ":0103105000019B\r\n", ":0107F8\r\n", ":010400000001FA\r\n", ":1003105000018C\r\n",
            ":1007E9\r\n",         ":0107F8\r\n", ":010400000001FA\r\n", ":1007E9\r\n"};
        QCOMPARE(b.link.requests(), expected);
        QCOMPARE(b.view.texts[16], std::string(" O - L "));
    }

    void nothing_ticked_sends_nothing() {
        Bench b;
        b.bus.add(1);
        b.tick({});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(b.cycle.run_pass().exchanges, 0);
        QVERIFY(b.link.requests().empty());
        QVERIFY(b.pauses.empty());
    }

    void statistics_count_every_exchange_of_the_pass() {
        Bench b;
        b.bus.add(1);
        b.bus.add(2).set_silent(true);
        b.tick({1, 2});
        b.passes(2);
        const Line_statistics& s = b.cycle.statistics();
        // Address 1: its division once, then status and weight each pass.
        QCOMPARE(s.of(1).requests, 5L);
        QCOMPARE(s.of(1).answered, 5L);
        // Address 2: its division asked each pass and never answered; no weight without it.
        QCOMPARE(s.of(2).requests, 2L);
        QCOMPARE(s.of(2).timeouts, 2L);
        QVERIFY(s.of(2).last_failure.has_value());
        QCOMPARE(s.of(3).requests, 0L);

        b.cycle.request_statistics_reset();
        b.passes(1);
        QCOMPARE(s.of(1).requests, 2L);
        QCOMPARE(s.of(2).requests, 1L);
    }

    void pause_only_between_several_instruments() {
        Prog_settings settings;
        settings.Bus_delay = 40;
        Bench b(settings);
        b.bus.add(1);
        b.bus.add(2);
        b.tick({1});
        b.passes(2);
        QVERIFY(b.pauses.empty());
        b.tick({1, 2});
        b.passes(1);
        QCOMPARE(b.pauses, std::vector<int>({40, 40}));
    }

    // Ten failed polls make the error mark; the count comes back from 100 to 10 and a good
    // poll shows the weight again.
    void absent_instrument_reaches_the_error_mark() {
        Bench b;
        auto& instrument = b.bus.add(7);
        instrument.set_net_divisions(42);
        instrument.set_silent(true);
        b.tick({7});
        b.view.texts[7] = "      0";
        b.passes(9);
        QCOMPARE(b.view.texts[7], std::string("      0"));
        b.passes(1);
        QCOMPARE(b.view.texts[7], std::string(" ERRORE"));
        b.passes(90);
        QCOMPARE(int(b.state.Fail_count[7]), 10);
        b.passes(5);
        QCOMPARE(int(b.state.Fail_count[7]), 15);
        instrument.set_silent(false);
        b.passes(1);
        QCOMPARE(int(b.state.Fail_count[7]), 0);
        QCOMPARE(b.view.texts[7], std::string("     42"));
    }

    // A cell is read once the polling has an answer or its error mark for it, even when the
    // text stays the same; it is not read again while a scan holds the line and after it, until
    // the polling reaches it again, nor when the user ticks it anew. The first pass of the
    // polling, and the first after the scan, tell the trend that no pass came before them.
    void cells_are_read_once_answered_or_marked() {
        Shared_state state;
        sim::Bus_model bus;
        sim::Sim_link link{bus};
        bus.add(3).set_net_divisions(0);
        bus.add(5).set_silent(true);
        Monitor_board board;
        Polling_cycle cycle{state, link, board, Prog_settings{}, " ERROR"};
        std::vector<Monitor_batch> batches;
        Monitor_loop loop{cycle, board, [&](Monitor_batch batch) { batches.push_back(batch); }};
        std::array<bool, Bus_size> enabled{};
        enabled[2] = enabled[4] = true;
        cycle.Load_enabled(enabled);
        board.take_changes();
        loop.watch_weights(true);
        const auto read_in = [&](std::size_t batch) {
            std::vector<std::pair<int, bool>> read;
            for (std::size_t i = batch; i < batches.size(); ++i)
                read.insert(read.end(), batches[i].read.begin(), batches[i].read.end());
            return read;
        };
        using Read = std::vector<std::pair<int, bool>>;

        loop.run_pass();
        QCOMPARE(read_in(0), (Read{{3, true}}));
        QVERIFY(batches.back().pass_cells && batches.back().after_gap);
        QVERIFY(board.is_read(3) && !board.is_read(5));
        for (int pass = 2; pass <= 9; ++pass)
            loop.run_pass();
        QVERIFY(!board.is_read(5));
        QVERIFY(!batches.back().after_gap);
        std::size_t from = batches.size();
        loop.run_pass(); // the tenth failure: the error mark
        QCOMPARE(read_in(from), (Read{{5, true}}));

        // The same text again (weight 0) keeps the cell read and says nothing new.
        from = batches.size();
        loop.run_pass();
        QCOMPARE(read_in(from), Read{});

        from = batches.size();
        loop.start_scan(std::make_shared<Bus_scan>(link, 300));
        loop.run_pass();
        QCOMPARE(read_in(from), (Read{{3, false}, {5, false}}));
        while (!batches.back().scan || !batches.back().scan->finished)
            loop.run_pass();
        QVERIFY(!board.is_read(3));
        from = batches.size();
        loop.run_pass();
        QCOMPARE(read_in(from), (Read{{3, true}, {5, true}}));
        QVERIFY(batches.back().pass_cells && batches.back().after_gap);

        from = batches.size();
        board.user_ticked(3, false);
        board.user_ticked(3, true);
        QCOMPARE(board.take_changes().read, (Read{{3, false}}));
        loop.run_pass();
        QCOMPARE(read_in(from), (Read{{3, true}}));
    }

    void division_code_out_of_table_is_asked_again() {
        Bench b;
        b.bus.add(2).set_division_code(15);
        b.tick({2});
        b.passes(2);
        QCOMPARE(int(b.state.Div_value[2]), 0);
        QCOMPARE(int(b.state.Fail_count[2]), 2);
        QCOMPARE(b.link.requests().size(), std::size_t(2)); // only the division code, twice
    }

    // A reply that came after its time-out is dropped before the next request goes out, so
    // the replies never fall one behind their requests.
    void late_reply_does_not_shift_the_replies() {
        Bench b;
        b.bus.add(1).set_net_divisions(5);
        b.bus.add(2).set_net_divisions(900);
        b.tick({1, 2});
        b.passes(1);
        b.link.inject(":020402038471\r\n"); // address 2's weight, late
        b.passes(1);
        QCOMPARE(b.view.texts[1], std::string("      5"));
        QCOMPARE(int(b.state.Fail_count[1]), 0);
    }

    // A reply from another instrument with the right function and LRC is not this one's: the
    // line passes it over and the poll fails.
    void reply_of_another_instrument_is_a_failure() {
        Bench b;
        b.bus.add(1).set_net_divisions(5);
        b.tick({1});
        b.passes(1);
        QCOMPARE(b.view.texts[1], std::string("      5"));
        // A line on which instrument 9 answers whatever is asked of address 1.
        struct Misrouted : Link {
            sim::Sim_link& line;
            explicit Misrouted(sim::Sim_link& l) : line(l) {}
            bool send(const std::string& request) override {
                if (!line.send(request)) return false;
                line.receive_reply(0);
                const std::string body =
                    "09" + request.substr(3, 2) + (request.substr(3, 2) == "07" ? "00" : "020307");
                line.inject(":" + body + Compute_lrc(body) + "\r\n");
                return true;
            }
            std::string receive_reply(int timeout_ms) override {
                return line.receive_reply(timeout_ms);
            }
        } misrouted{b.link};
        Polling_cycle cycle{b.state, misrouted, b.view, b.settings, " ERRORE"};
        cycle.Read_weight(1);
        QCOMPARE(b.view.texts[1], std::string("      5"));
        QCOMPARE(int(b.state.Fail_count[1]), 1);
    }

    void port_not_open_fails_every_address() {
        Bench b;
        b.bus.add(1);
        b.link.set_port_open(false);
        b.tick({1});
        b.view.texts[1] = "      0";
        b.passes(10);
        QCOMPARE(b.view.texts[1], std::string(" ERRORE"));
        QVERIFY(b.link.requests().empty());
    }

    // The port goes away after every address has been read: requests that cannot go out are
    // failed polls, so the last weights do not stay on screen looking live.
    void port_gone_after_reading_reaches_the_error_mark() {
        Bench b;
        b.bus.add(1).set_net_divisions(617);
        b.bus.add(2).set_status_flags(0x40);
        b.tick({1, 2});
        b.passes(1);
        QCOMPARE(b.view.texts[1], std::string("    617"));
        QCOMPARE(b.view.texts[2], std::string(" O - L "));
        b.link.set_port_open(false);
        b.passes(9);
        QCOMPARE(b.view.texts[1], std::string("    617"));
        b.passes(1);
        QCOMPARE(b.view.texts[1], std::string(" ERRORE"));
        QCOMPARE(b.view.texts[2], std::string(" ERRORE"));
        // Back again: the first good poll shows the weight.
        b.link.set_port_open(true);
        b.passes(1);
        QCOMPARE(b.view.texts[1], std::string("    617"));
    }

    // Asking for the setup window in the middle of a pass (from the window's thread, while
    // the cycle waits for a reply): nothing further is polled, the read in progress stores its
    // result for its own address, and the hand-over names the address the user asked for.
    void setup_request_ends_the_pass() {
        Bench b;
        for (int a : {1, 2, 3})
            b.bus.add(a).set_net_divisions(10 * a);
        b.tick({1, 2, 3});
        b.passes(1);
        b.state.Fail_count[5] = 4;
        b.link.clear_requests();
        // The double-click comes while address 1's weight is on its way.
        struct Clicked_during_wait : Link {
            sim::Sim_link& line;
            Polling_cycle* cycle = nullptr;
            int replies = 0;
            explicit Clicked_during_wait(sim::Sim_link& l) : line(l) {}
            bool send(const std::string& request) override { return line.send(request); }
            std::string receive_reply(int timeout_ms) override {
                if (++replies == 2) cycle->request_setup(3);
                return line.receive_reply(timeout_ms);
            }
        } clicked{b.link};
        Polling_cycle cycle{b.state, clicked, b.view, b.settings, " ERRORE"};
        clicked.cycle = &cycle;
        cycle.set_setup_handover([&](int address) { b.handovers.push_back(address); });
        const Pass_result result = cycle.run_pass();
        QVERIFY(result.setup_entered);
        QCOMPARE(b.handovers, std::vector<int>({3}));
        QCOMPARE(b.state.Current_addr, 3);
        for (int a = 1; a <= Bus_size; ++a)
            QCOMPARE(int(b.state.Fail_count[a]), 0);
        // Address 1 was read in full, and nothing after it.
        const std::vector<std::string> expected = {":0107F8\r\n", ":010400000001FA\r\n"};
        QCOMPARE(b.link.requests(), expected);
        QCOMPARE(b.view.texts[1], std::string("     10"));
    }
};

QTEST_APPLESS_MAIN(Test_polling_cycle)
#include "test_polling_cycle.moc"
