// The weight feed between the exchange thread and the publisher: the JSON of a reading for
// every kind of cell, what is taken when (a change, a heartbeat, everything after the broker
// came back, a reading that could not go out), and that a slow taker never makes it hold more
// than one reading per address.
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "bus/broker_address.h"
#include "bus/weight_feed.h"

using namespace rz;
using namespace std::chrono_literals;

namespace {

// 08:15:02.125 at one hour east of UTC, whatever the machine's own zone.
QDateTime Morning() {
    // A fixed offset of 3600 s makes the JSON time read +01:00 on any machine.
    return QDateTime(QDate(2026, 12, 13), QTime(8, 15, 2, 125), Qt::OffsetFromUTC, 3600);
}

// Builds a reading with status 0x04 and 2 decimals unless told otherwise.
Instrument_reading Weight(int address, const std::string& text, int status = 0x04) {
    return {address, text, status, 2};
}

std::vector<int> Addresses(const std::vector<Feed_entry>& entries) {
    std::vector<int> addresses;
    for (const Feed_entry& entry : entries)
        addresses.push_back(entry.reading.address);
    return addresses;
}

} // namespace

class Test_weight_feed : public QObject {
    Q_OBJECT
private slots:
    // The rows show the payload's fields. The time is ISO 8601 with milliseconds and offset, and
    // the weight is the cell trimmed. The value is a JSON number with the cell's digits as written
    // (61.70, not 61.7), or null for a state. The status is a number, or null when the instrument
    // did not answer.
    void payload_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status"); // -1: no answer
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("payload");
        const QString time = "{\"time\":\"2026-12-13T08:15:02.125+01:00\",";
        QTest::newRow("weight, padded") << "  61.70" << 0x04 << 2
                                        << time + "\"weight\":\"61.70\",\"value\":61.70,"
                                                  "\"decimals\":2,\"state\":\"ok\",\"status\":4}";
        QTest::newRow("negative") << "  -0.05" << 0x05 << 2
                                  << time + "\"weight\":\"-0.05\",\"value\":-0.05,"
                                            "\"decimals\":2,\"state\":\"ok\",\"status\":5}";
        QTest::newRow("no decimals") << "   1250" << 0x00 << 0
                                     << time + "\"weight\":\"1250\",\"value\":1250,"
                                               "\"decimals\":0,\"state\":\"ok\",\"status\":0}";
        QTest::newRow("overload") << " O - L " << 0x44 << 1
                                  << time + "\"weight\":\"O - L\",\"value\":null,"
                                            "\"decimals\":1,\"state\":\"overload\",\"status\":68}";
        // Status 0x70 includes the bits of the out-of-range row (0x60), yet the state given is
        // underload.
        QTest::newRow("underload wins") << "_______" << 0x70 << 1
                                        << time + "\"weight\":\"_______\",\"value\":null,"
                                                  "\"decimals\":1,\"state\":\"underload\","
                                                  "\"status\":112}";
        QTest::newRow("converter out of range")
            << "-------" << 0x60 << 3
            << time + "\"weight\":\"-------\",\"value\":null,\"decimals\":3,"
                      "\"state\":\"out_of_range\",\"status\":96}";
        QTest::newRow("no answer") << " ERROR" << -1 << 2
                                   << time + "\"weight\":\"ERROR\",\"value\":null,\"decimals\":2,"
                                             "\"state\":\"error\",\"status\":null}";
    }
    void payload() {
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(int, decimals);
        QFETCH(QString, payload);
        // A status of -1 in the column becomes std::nullopt here.
        const Instrument_reading reading{3, text.toStdString(),
                                         status < 0 ? std::nullopt : std::optional<int>(status),
                                         decimals};
        // Both the exact text and its parsing as JSON are checked, since the payload is built as a
        // string.
        const std::string json = Feed_payload(reading, Morning());
        QCOMPARE(QString::fromStdString(json), payload);
        QJsonParseError error;
        QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    // update() stores each address's latest reading with its pass time. take() returns the
    // readings due, in address order, and marks them sent. A reading equal to the one last sent is
    // not due; any difference, even in the status alone, is. The entry carries the time of the
    // update that changed it.
    void a_reading_goes_once_until_it_changes() {
        Weight_feed feed;
        const auto now = Weight_feed::Clock::now();
        feed.update(Weight(1, "  1.00"), 1000);
        feed.update(Weight(2, "  2.00"), 1000);
        QCOMPARE(Addresses(feed.take(now, 10s)), (std::vector<int>{1, 2}));
        // The next pass reads the same: nothing is due, though the time moved on.
        feed.update(Weight(1, "  1.00"), 2000);
        feed.update(Weight(2, "  2.00"), 2000);
        QVERIFY(feed.take(now + 1s, 10s).empty());
        // A weight, then a status bit alone, changes.
        feed.update(Weight(2, "  2.05"), 3000);
        feed.update(Weight(1, "  1.00", 0x00), 3000);
        const std::vector<Feed_entry> due = feed.take(now + 2s, 10s);
        QCOMPARE(Addresses(due), (std::vector<int>{1, 2}));
        QCOMPARE(due[1].reading.text, std::string("  2.05"));
        QCOMPARE(due[1].time_ms, std::int64_t(3000));
    }

    // Once the heartbeat period has passed since the take at now, take() returns unchanged
    // readings too, and next_heartbeat gives that deadline. At now + 9999 ms nothing is due. At
    // now + 10 s the reading goes with 9000, the time of its latest update.
    void a_heartbeat_sends_what_did_not_change() {
        Weight_feed feed;
        const auto now = Weight_feed::Clock::now();
        feed.update(Weight(5, "  5.00"), 1000);
        QCOMPARE(feed.take(now, 10s).size(), std::size_t(1));
        QCOMPARE(feed.next_heartbeat(10s), now + 10s);
        feed.update(Weight(5, "  5.00"), 9000);
        QVERIFY(feed.take(now + 9999ms, 10s).empty());
        const std::vector<Feed_entry> beat = feed.take(now + 10s, 10s);
        QCOMPARE(Addresses(beat), (std::vector<int>{5}));
        // With the latest pass's time.
        QCOMPARE(beat[0].time_ms, std::int64_t(9000));
    }

    // put_back(address) makes one address due again after its send failed. republish_all makes
    // every address due, as after the broker came back.
    void everything_goes_again_after_a_republish_or_a_failed_send() {
        Weight_feed feed;
        const auto now = Weight_feed::Clock::now();
        for (int address : {3, 7, 9})
            feed.update(Weight(address, "  0.00"), 1000);
        QCOMPARE(feed.take(now, 10s).size(), std::size_t(3));
        feed.put_back(7);
        QCOMPARE(Addresses(feed.take(now, 10s)), (std::vector<int>{7}));
        feed.republish_all();
        QCOMPARE(Addresses(feed.take(now, 10s)), (std::vector<int>{3, 7, 9}));
    }

    // 1000 passes over 32 addresses run with no take in between. The feed keeps only the last
    // reading per address, not a queue of them.
    void a_slow_taker_gets_only_the_latest_reading() {
        Weight_feed feed;
        for (int pass = 0; pass < 1000; ++pass)
            for (int address = 1; address <= 32; ++address)
                feed.update(Weight(address, std::to_string(pass)), pass);
        const std::vector<Feed_entry> due = feed.take(Weight_feed::Clock::now(), 10s);
        QCOMPARE(due.size(), std::size_t(32));
        for (const Feed_entry& entry : due)
            QCOMPARE(entry.reading.text, std::string("999"));
    }

    // wait(deadline) returns true when pass_ended() is called and false when close() is. The 60 s
    // deadline bounds the test if neither comes. The two threads play the exchange and a closer.
    void a_wait_ends_at_a_pass_or_when_closed() {
        Weight_feed feed;
        const auto later = Weight_feed::Clock::now() + 60s;
        std::thread exchange([&feed] {
            feed.update(Weight(1, "1"), 0);
            feed.pass_ended();
        });
        QVERIFY(feed.wait(later));
        exchange.join();
        QCOMPARE(feed.take(Weight_feed::Clock::now(), 10s).size(), std::size_t(1));
        std::thread closer([&feed] { feed.close(); });
        QVERIFY(!feed.wait(later));
        closer.join();
    }

    // An accepted address is shown with a port: 1883 for mqtt, 8883 for mqtts, or the port given.
    // The tls flag turns mqtt into mqtts. Another scheme, a missing host, a port of 0 or above
    // 65535, a path or a login is refused.
    void broker_addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("host") << "mqtt://broker.plant" << false << "mqtt://broker.plant:1883";
        QTest::newRow("host and port") << "mqtt://10.0.0.5:1884" << false << "mqtt://10.0.0.5:1884";
        QTest::newRow("tls by the CA") << "mqtt://broker" << true << "mqtts://broker:8883";
        QTest::newRow("mqtts") << "mqtts://broker" << false << "mqtts://broker:8883";
        QTest::newRow("IPv6") << "mqtt://[::1]:1900" << false << "mqtt://[::1]:1900";
        QTest::newRow("other scheme") << "http://broker" << false << "";
        QTest::newRow("no scheme") << "broker:1883" << false << "";
        QTest::newRow("no host") << "mqtt://" << false << "";
        QTest::newRow("port 0") << "mqtt://broker:0" << false << "";
        QTest::newRow("port too big") << "mqtt://broker:70000" << false << "";
        QTest::newRow("a path") << "mqtt://broker/topic" << false << "";
        QTest::newRow("a login") << "mqtt://user:pw@broker" << false << "";
    }
    void broker_addresses() {
        QFETCH(QString, text);
        QFETCH(bool, tls);
        QFETCH(QString, shown);
        const Broker_address address = Parse_broker_address(text, tls);
        if (shown.isEmpty()) {
            // The refused address's text() goes into the failure message, and its error must quote
            // the text typed.
            QVERIFY2(!address.error.isEmpty(), qPrintable(address.text()));
            QVERIFY(address.error.contains(text));
        } else {
            QCOMPARE(address.error, QString());
            QCOMPARE(address.text(), shown);
        }
    }

    // Topic_part_fault returns an empty string for a good part. With levels false a '/' is
    // refused. With levels true a '/' between levels is allowed, but a leading one is not. Empty
    // parts and the MQTT wildcards '+' and '#' are refused.
    void topic_parts_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("levels");
        QTest::addColumn<bool>("good");
        QTest::newRow("name") << "line-1" << false << true;
        QTest::newRow("prefix with levels") << "plant/weights" << true << true;
        QTest::newRow("name with a level") << "a/b" << false << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("plus") << "a+b" << true << false;
        QTest::newRow("hash") << "a/#" << true << false;
        QTest::newRow("leading slash") << "/plant" << true << false;
    }
    void topic_parts() {
        QFETCH(QString, part);
        QFETCH(bool, levels);
        QFETCH(bool, good);
        QCOMPARE(Topic_part_fault(part, levels).isEmpty(), good);
    }
};

QTEST_GUILESS_MAIN(Test_weight_feed)
#include "test_weight_feed.moc"
