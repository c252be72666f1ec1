// The bus: which instrument answers, when the line stays silent, and the injected faults.
#include <QTest>

#include "sim/model/bus_model.h"
#include "sim_helpers.h"

using namespace rz;
using namespace rz::sim;

using namespace rz::sim::test;

// Each test builds its own Bus_model, so no instrument, address or fault setting carries from one
// test to the next.
class Test_bus_model : public QObject {
    Q_OBJECT
private slots:
    // Two instruments on one bus: 32, with division code 12, answers the same read with data 000C,
    // and an address with no instrument gives an empty reply.
    void routes_by_address() {
        Bus_model bus;
        bus.add(1);
        bus.add(32).set_division_code(12);
        QCOMPARE(Q(bus.respond(Build_request(1, "03", "10500001"))), QString(":0103020009F1\r\n"));
        QCOMPARE(Q(bus.respond(Build_request(32, "03", "10500001"))), QString(":200302000CCF\r\n"));
        QCOMPARE(Q(bus.respond(Build_request(5, "03", "10500001"))), QString());
        QCOMPARE(&bus.add(32), bus.find(32)); // adding an address again gives the same one
    }

    // Every malformed frame, and every frame for an absent address, gets no answer at all rather
    // than an exception reply. "Only an address" carries an address and its LRC but no function.
    void silence_data() {
        QTest::addColumn<QString>("request");
        QTest::newRow("wrong LRC") << ":0107F9\r\n";
        // The literal is split in two so the lower-case LRC digits stand apart; the two pieces
        // join into one string.
        QTest::newRow("lower-case hex") << ":010310500001"
                                           "9b\r\n";
        QTest::newRow("no CR LF") << ":0107F8";
        QTest::newRow("LF alone") << ":0107F8\n";
        QTest::newRow("no colon") << "0107F8\r\n";
        QTest::newRow("odd number of digits") << ":0107F\r\n";
        QTest::newRow("stray character") << ":01 07F8\r\n";
        QTest::newRow("only an address") << ":01FF\r\n";
        QTest::newRow("empty") << "";
        QTest::newRow("another address") << ":0207F7\r\n";
    }
    // One instrument at address 1 must stay silent for each row's request.
    void silence() {
        QFETCH(QString, request);
        Bus_model bus;
        bus.add(1);
        QCOMPARE(Q(bus.respond(request.toStdString())), QString());
    }

    // set_silent mutes a correct status request to an existing address.
    void silent_instrument() {
        Bus_model bus;
        bus.add(1).set_silent(true);
        QCOMPARE(Q(bus.respond(Status_of_1)), QString());
    }

    void new_serial_address_takes_effect_after_the_acknowledgement_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("not stored") << false;
        QTest::newRow("stored") << true;
    }
    // The serial block write moves the instrument to address 9 at once, but the acknowledgement
    // still carries the old address 1. After a restore, the address kept is 9 only if it was
    // stored first.
    void new_serial_address_takes_effect_after_the_acknowledgement() {
        QFETCH(bool, stored);
        Bus_model bus;
        Instrument_model& instrument = bus.add(1);
        // 19200, MODBUS, address 9, no delay, N-8-2, no second channel.
        const std::string ack =
            bus.respond(Build_request(1, "10", "300000081000020005000900000006000000010000"));
        QCOMPARE(Q(ack), QString(":011030000008B7\r\n")); // still from the old address
        QCOMPARE(Q(bus.respond(Status_of_1)), QString());
        QCOMPARE(bus.find(9), &instrument);
        QCOMPARE(Check_reply(bus.respond(Build_request(9, "07", "")), "07"),
                 Reply_verdict::Accepted);
        // 06 08000020 stores the settings and 08000021 restores them with a restart, as in the
        // instrument tests.
        if (stored) bus.respond(Build_request(9, "06", "08000020"));
        // The restart takes it to the address it keeps.
        bus.respond(Build_request(9, "06", "08000021"));
        // Advancing by Restart_seconds ends the silence of the restart, so find and the requests
        // below see the address chosen by the restart.
        bus.advance(Instrument_model::Restart_seconds);
        QCOMPARE(bus.find(stored ? 9 : 1), &instrument);
        QCOMPARE(Q(bus.respond(Status_of_1)), stored ? QString() : Q(Status_reply));
        QCOMPARE(Check_reply(bus.respond(Build_request(stored ? 9 : 1, "07", "")), "07"),
                 Reply_verdict::Accepted);
    }

    // Address 0 is a broadcast: both instruments take the write of 100 (0x0064) into registers
    // 0x0110 and 0x0111, and the bus sends no reply.
    void broadcast_reaches_all_and_nobody_answers() {
        Bus_model bus;
        bus.add(1);
        bus.add(2);
        QCOMPARE(Q(bus.respond(Build_request(0, "10", "011000020400640064"))), QString());
        QCOMPARE(bus.find(1)->holding(0x0110), std::uint16_t{100});
        QCOMPARE(bus.find(2)->holding(0x0111), std::uint16_t{100});
    }

    // One advance on the bus moves the wobble of both instruments alike. From 100, both gross
    // readings are 120 after the 5 seconds.
    void advance_moves_every_instrument() {
        Bus_model bus;
        for (int address : {1, 2}) {
            bus.add(address).set_gross_divisions(100);
            bus.find(address)->set_wobble(true);
        }
        bus.advance(5); // a quarter of the wobble
        QCOMPARE(bus.find(1)->input(1), std::uint16_t{120});
        QCOMPARE(bus.find(2)->input(1), std::uint16_t{120});
    }

    void each_fault_data() {
        // The row values are the indexes Always takes, in the same order as its table.
        QTest::addColumn<int>("fault");
        QTest::newRow("drop") << 0;
        QTest::newRow("corrupt LRC") << 1;
        QTest::newRow("garbage") << 2;
        QTest::newRow("cut") << 3;
        QTest::newRow("bare CR") << 4;
    }
    // With probability 1, the fault must show in each of the 20 replies, not just in some of them.
    void each_fault() {
        QFETCH(int, fault);
        Bus_model bus;
        bus.add(1);
        Always(bus, fault);
        for (int k = 0; k < 20; ++k) {
            const std::string reply = bus.respond(Status_of_1);
            switch (fault) {
            case 0:
                QCOMPARE(Q(reply), QString());
                break;
            case 1:
                // Only the LRC is spoilt: the first 7 characters, up to and including the data
                // byte, match the clean reply.
                QCOMPARE(Q(reply.substr(0, 7)), Q(Status_reply.substr(0, 7)));
                QCOMPARE(Check_reply(reply, "07"), Reply_verdict::Bad_lrc);
                break;
            case 2:
                // The three-byte length keeps the NUL in the expected text; a plain C-string
                // literal would stop there.
                QCOMPARE(reply, std::string("\0#?", 3) + Status_reply);
                break;
            case 3:
                // A cut reply is the clean one without its closing CR LF.
                QCOMPARE(Q(reply), Q(Status_reply.substr(0, Status_reply.size() - 2)));
                break;
            case 4: {
                // Among the digits, LRC included, never beside the closing CR LF.
                const std::size_t cr = reply.find('\r');
                QVERIFY(cr > 0 && cr < reply.size() - 5);
                // Removing the first CR gives back the clean reply, so exactly one CR was inserted
                // and nothing else changed.
                QCOMPARE(Q(reply.substr(0, cr) + reply.substr(cr + 1)), Q(Status_reply));
                break;
            }
            }
        }
    }

    // The six Faults values are drop, corrupt LRC, garbage, cut, bare CR and the seed. The same
    // seed must give the same 300 replies, and another seed different ones.
    void faults_follow_the_seed() {
        const auto run = [](unsigned seed) {
            Bus_model bus;
            bus.add(1);
            bus.set_faults({0.2, 0.2, 0.2, 0.2, 0.2, seed});
            std::vector<std::string> replies;
            for (int k = 0; k < 300; ++k)
                replies.push_back(bus.respond(Status_of_1));
            return replies;
        };
        const std::vector<std::string> first = run(7);
        QVERIFY(first == run(7));
        QVERIFY(first != run(8));
        // Each fault shows up at about its rate: about a fifth dropped, two thirds spoilt.
        const auto dropped = std::count(first.begin(), first.end(), std::string());
        const auto clean = std::count(first.begin(), first.end(), Status_reply);
        QVERIFY2(dropped > 40 && dropped < 80, qPrintable(QString::number(dropped)));
        // 0.8 x 0.8^4 = 0.33 of the replies come through untouched.
        QVERIFY2(clean > 75 && clean < 125, qPrintable(QString::number(clean)));
    }

    // Calling set_faults again with the same seed starts the random sequence over, so the second
    // 50 replies repeat the first 50 one by one.
    void setting_faults_again_replays_them() {
        Bus_model bus;
        bus.add(1);
        const Faults faults{0.5, 0, 0, 0, 0, 3};
        bus.set_faults(faults);
        std::vector<std::string> first;
        for (int k = 0; k < 50; ++k)
            first.push_back(bus.respond(Status_of_1));
        bus.set_faults(faults);
        for (int k = 0; k < 50; ++k)
            QCOMPARE(Q(bus.respond(Status_of_1)), Q(first[k]));
    }
};

// No widgets are used, so the non-GUI application object is enough.
QTEST_GUILESS_MAIN(Test_bus_model)
#include "test_bus_model.moc"
