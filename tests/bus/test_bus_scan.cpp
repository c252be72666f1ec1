// Finding the instruments: against the in-process bus, answering and silent addresses, the
// versions read once each, the silent addresses asked once more at the end, an instrument
// found on that second asking, and a cancel that lets the address in hand finish.
#include <QtTest>

#include "bus/bus_scan.h"
#include "protocol/codec.h"
#include "sim/model/bus_model.h"
#include "sim/model/instrument_model.h"
#include "sim/model/sim_link.h"

using namespace rz;

namespace {

struct Bench {
    sim::Bus_model bus;
    sim::Sim_link link{bus};
    Bus_scan scan{link, 300};

    Bench() {
        bus.add(2).set_firmware_version(23);
        bus.add(7).set_firmware_version(45);
        bus.add(5).set_silent(true);
    }
    // The addresses the requests went to, with their functions ("02:07").
    QStringList asked() const {
        QStringList asked;
        for (const std::string& request : link.requests())
            asked << QString::fromStdString(request.substr(1, 2) + ":" + request.substr(3, 2));
        return asked;
    }
};

} // namespace

class Test_bus_scan : public QObject {
    Q_OBJECT
private slots:
    void every_address_asked_versions_of_those_that_answer_the_silent_ones_again() {
        Bench b;
        QList<int> in_hand;
        while (b.scan.step())
            in_hand << b.scan.address_in_hand();
        QList<int> silent;
        for (int address = 1; address <= Bus_size; ++address)
            if (address != 2 && address != 7) silent << address;
        QList<int> expected_in_hand;
        for (int address = 1; address <= Bus_size; ++address)
            expected_in_hand << address;
        QCOMPARE(in_hand, expected_in_hand + silent);
        QVERIFY(b.scan.finished() && !b.scan.cancelled());
        QCOMPARE(b.scan.found(), (std::vector<Found_instrument>{{2, "2.3"}, {7, "4.5"}}));
        QStringList expected;
        for (int address = 1; address <= Bus_size; ++address) {
            const QString part = QString::fromStdString(Address_part(address));
            expected << part + ":07";
            if (address == 2 || address == 7) expected << part + ":04";
        }
        for (int address : silent)
            expected << QString::fromStdString(Address_part(address)) + ":07";
        QCOMPARE(b.asked(), expected);
        QCOMPARE(b.scan.exchanges(), Bus_size + 2 + int(silent.size()));
        // A silent address costs its two time-outs and no more: 60 of them here.
        QVERIFY(b.link.elapsed() >= 60 * 0.3);
        QVERIFY(b.link.elapsed() < 60 * 0.3 + 1);
    }

    // A status reply lost in the first round and a version lost once: the instrument is found
    // with its version all the same, in its place among the others.
    void a_lost_reply_hides_no_instrument() {
        Bench b;
        b.bus.add(4).set_firmware_version(31);
        b.bus.set_faults({0.5, 0, 0, 0, 0, 3});
        while (b.scan.step()) {
        }
        b.bus.set_faults({});
        QCOMPARE(b.scan.found(),
                 (std::vector<Found_instrument>{{2, "2.3"}, {4, "3.1"}, {7, "4.5"}}));
    }

    void cancel_lets_the_address_in_hand_finish_and_sends_nothing_else() {
        Bench b;
        b.scan.step();
        b.scan.step(); // address 2 answers: its version is read in the same step
        b.scan.cancel();
        const auto sent = b.link.requests().size();
        QVERIFY(!b.scan.step());
        QCOMPARE(b.link.requests().size(), sent);
        QVERIFY(b.scan.finished() && b.scan.cancelled());
        QCOMPARE(b.scan.found(), (std::vector<Found_instrument>{{2, "2.3"}}));
        QCOMPARE(b.asked(), (QStringList{"01:07", "02:07", "02:04"}));
    }

    void line_that_fails_ends_the_scan_at_once() {
        Bench b;
        b.scan.step();
        b.scan.step();
        b.link.set_port_open(false);
        QVERIFY(b.scan.step());
        QVERIFY(b.scan.line_failed() && b.scan.finished());
        QVERIFY(!b.scan.step());
        QCOMPARE(b.scan.address_in_hand(), 3);
        QCOMPARE(b.scan.exchanges(), 3);
    }
};

QTEST_GUILESS_MAIN(Test_bus_scan)
#include "test_bus_scan.moc"
