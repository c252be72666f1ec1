// The in-process line: requests to the bus, replies collected from the input as a port's
// would be, and the simulated time that the line's waits stand for.
#include <QTest>

#include "link/link.h"
#include "sim/model/bus_model.h"
#include "sim/model/sim_link.h"
#include "sim_helpers.h"

using namespace rz;
using namespace rz::sim;

using namespace rz::sim::test;

class Test_sim_link : public QObject {
    Q_OBJECT
private slots:
    void exchange_records_the_request() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        QCOMPARE(Q(Exchange(link, Status_of_1, 300).value()), Q(Status_reply));
        QCOMPARE(Q(Exchange(link, Division_of_1, 300).value()), Q(Division_reply));
        QCOMPARE(link.requests(), (std::vector<std::string>{Status_of_1, Division_of_1}));
        QCOMPARE(Q(link.input()), QString());
    }

    // Characters after a complete reply stay for the next call.
    void second_reply_waits_for_the_next_call() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        link.send(Status_of_1);
        link.inject(Status_reply);
        QCOMPARE(Q(link.receive_reply(300)), Q(Status_reply));
        QCOMPARE(Q(link.input()), Q(Status_reply));
        QCOMPARE(Q(link.receive_reply(300)), Q(Status_reply));
        QCOMPARE(Q(link.receive_reply(300)), QString());
    }

    // A late reply is dropped by the next request, or passed over when it comes in after the
    // request went out: never taken for the new request's reply.
    void late_reply_is_never_taken_for_the_next() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        link.inject(Division_reply);
        QCOMPARE(Q(Exchange(link, Status_of_1, 300).value()), Q(Status_reply));
        // The instrument answers late: the status reply comes in after the next request.
        Always(bus, 0);
        QVERIFY(link.send(Division_of_1));
        link.inject(Status_reply);
        QCOMPARE(Q(link.receive_reply(300)), QString());
        QVERIFY(link.send(Division_of_1));
        link.inject(Status_reply + Division_reply);
        QCOMPARE(Q(link.receive_reply(300)), Q(Division_reply));
    }

    void spoilt_replies_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reply");
        QTest::newRow("garbage before the colon is skipped") << 2 << ":010704F4\r\n";
        QTest::newRow("cut reply times out") << 3 << "";
        QTest::newRow("bare CR does not end the reply") << 4 << "bare CR";
        QTest::newRow("dropped reply times out") << 0 << "";
    }
    void spoilt_replies() {
        QFETCH(int, fault);
        QFETCH(QString, reply);
        Bus_model bus;
        bus.add(1);
        Always(bus, fault);
        Sim_link link(bus);
        const std::string received = Exchange(link, Status_of_1, 300).value();
        if (reply == "bare CR") {
            QCOMPARE(Check_reply(received, "07"), Reply_verdict::Bad_characters);
            QCOMPARE(received.size(), Status_reply.size() + 1);
        } else {
            QCOMPARE(Q(received), reply);
        }
        // Whatever was on the line went with the wait.
        QCOMPARE(Q(link.input()), QString());
        bus.set_faults({});
        QCOMPARE(Q(Exchange(link, Status_of_1, 300).value()), Q(Status_reply));
    }

    void closed_port_sends_nothing() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        link.set_port_open(false);
        QVERIFY(!Exchange(link, Status_of_1, 300).has_value());
        QVERIFY(link.requests().empty());
        QCOMPARE(Q(link.input()), QString());
        link.set_port_open(true);
        QVERIFY(link.send(Status_of_1));
    }

    void waits_move_simulated_time() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        Exchange(link, Status_of_1, 300);
        // 9 characters out, 11 back at 19200 baud.
        QCOMPARE(link.elapsed(), 20 * Sim_link::Seconds_per_char);
        Exchange(link, Build_request(2, "07", ""), 300);
        QCOMPARE(link.elapsed(), 29 * Sim_link::Seconds_per_char + 0.3);
    }

    void instrument_comes_back_after_its_restart() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        const std::string reset = Build_request(1, "10", "080000020400189619");
        QCOMPARE(Check_reply(Exchange(link, reset, 300).value(), "100800"),
                 Reply_verdict::Accepted);
        // About a second of silence: three time-outs of 300 ms are not enough.
        int timeouts = 0;
        while (Exchange(link, Status_of_1, 300).value().empty() && timeouts < 10)
            ++timeouts;
        QCOMPARE(timeouts, 4);
    }

    void stopped_clock_keeps_the_instrument_restarting() {
        Bus_model bus;
        bus.add(1);
        Sim_link link(bus);
        link.set_clock_running(false);
        Exchange(link, Build_request(1, "06", "08000021"), 300);
        for (int k = 0; k < 10; ++k)
            QCOMPARE(Q(Exchange(link, Status_of_1, 300).value()), QString());
        bus.advance(Instrument_model::Restart_seconds);
        QCOMPARE(Q(Exchange(link, Status_of_1, 300).value()), Q(Status_reply));
    }
};

QTEST_GUILESS_MAIN(Test_sim_link)
#include "test_sim_link.moc"
