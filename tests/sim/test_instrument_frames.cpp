// The instrument's replies frame by frame: every function, exception replies, and writes read
// back. The expected frames were worked out by hand, LRC included.
#include <QTest>

#include "sim_helpers.h"

using namespace rz;
using namespace rz::sim;
using rz::sim::test::Ask;
using rz::sim::test::Q;

class Test_instrument_frames : public QObject {
    Q_OBJECT
private slots:
    // A factory-fresh instrument at address 1 with nothing on the scale.
    void replies_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("prefix"); // what the program expects before the data
        QTest::addColumn<bool>("accepted");

        QTest::newRow("03 division code") << "03"
                                          << "10500001"
                                          << ":0103020009F1\r\n"
                                          << "0302" << true;
        QTest::newRow("03 set-points") << "03"
                                       << "01100002"
                                       << ":01030400000000F8\r\n"
                                       << "0304" << true;
        QTest::newRow("03 peak") << "03"
                                 << "02000001"
                                 << ":0103020000FA\r\n"
                                 << "0302" << true;
        QTest::newRow("04 version 31") << "04"
                                       << "00050001"
                                       << ":010402001FDA\r\n"
                                       << "0402" << true;
        // Net 0, gross 0, points 131000 x 16 = 0x001FFB80, signal 0.
        QTest::newRow("04 live block") << "04"
                                       << "00000005"
                                       << ":01040A00000000001FFB80000057\r\n"
                                       << "040A" << true;
        QTest::newRow("07 status: still, so stable") << "07"
                                                     << ""
                                                     << ":010704F4\r\n"
                                                     << "07" << true;
        QTest::newRow("01 relay outputs") << "01"
                                          << "00000002"
                                          << ":01010100FD\r\n"
                                          << "0101" << true;
        QTest::newRow("02 digital inputs") << "02"
                                           << "00000002"
                                           << ":01020100FC\r\n"
                                           << "0201" << true;
        QTest::newRow("06 echo") << "06"
                                 << "10500005"
                                 << ":01061050000594\r\n"
                                 << "061050" << true;
        QTest::newRow("10 start and count") << "10"
                                            << "01100002040064012C"
                                            << ":011001100002DC\r\n"
                                            << "100110" << true;
        QTest::newRow("0F start and count") << "0F"
                                            << "0000000201"
                                               "00"
                                            << ":010F00000002EE\r\n"
                                            << "0F0000" << true;

        QTest::newRow("03 unmapped register") << "03"
                                              << "00000001"
                                              << ":0183027A\r\n"
                                              << "0302" << false;
        QTest::newRow("03 block over a gap") << "03"
                                             << "10000008"
                                             << ":0183027A\r\n"
                                             << "0310" << false;
        QTest::newRow("03 count 0") << "03"
                                    << "10500000"
                                    << ":01830379\r\n"
                                    << "0300" << false;
        QTest::newRow("03 count 126") << "03"
                                      << "1000007E"
                                      << ":01830379\r\n"
                                      << "03FC" << false;
        QTest::newRow("04 past the version") << "04"
                                             << "00050002"
                                             << ":01840279\r\n"
                                             << "0404" << false;
        QTest::newRow("01 a third coil") << "01"
                                         << "00000003"
                                         << ":0181027C\r\n"
                                         << "0101" << false;
        QTest::newRow("06 peak is read-only") << "06"
                                              << "02000001"
                                              << ":01860277\r\n"
                                              << "060200" << false;
        QTest::newRow("06 unknown test mode") << "06"
                                              << "08020007"
                                              << ":01860376\r\n"
                                              << "060802" << false;
        QTest::newRow("06 division code 15") << "06"
                                             << "1050000F"
                                             << ":01860376\r\n"
                                             << "061050" << false;
        QTest::newRow("06 unknown command") << "06"
                                            << "08000099"
                                            << ":01860376\r\n"
                                            << "060800" << false;
        QTest::newRow("10 byte count disagrees") << "10"
                                                 << "011000020200D2"
                                                 << ":0190036C\r\n"
                                                 << "100110" << false;
        QTest::newRow("07 with data") << "07"
                                      << "00"
                                      << ":01870375\r\n"
                                      << "07" << false;
        QTest::newRow("05 not served") << "05"
                                       << "00000000"
                                       << ":01850179\r\n"
                                       << "05" << false;
    }
    void replies() {
        QFETCH(QString, function);
        QFETCH(QString, data);
        QFETCH(QString, reply);
        QFETCH(QString, prefix);
        QFETCH(bool, accepted);
        Instrument_model instrument(1);
        const std::string answer = Ask(instrument, function.toStdString(), data.toStdString());
        QCOMPARE(Q(answer), reply);
        // The program judges an exception reply by its prefix alone and refuses it there.
        const Reply_verdict verdict = Check_reply(answer, prefix.toStdString());
        QCOMPARE(verdict, accepted ? Reply_verdict::Accepted : Reply_verdict::Wrong_prefix);
        if (!accepted) QCOMPARE(Check_reply(answer, answer.substr(3, 2)), Reply_verdict::Accepted);
    }

    void refused_write_changes_nothing() {
        Instrument_model instrument(1);
        // 0x1050 is writable, 0x1051 is not: the whole block is refused.
        QCOMPARE(Q(Ask(instrument, "10", "105000020400050005")), QString(":0190026D\r\n"));
        QCOMPARE(instrument.holding(0x1050), std::uint16_t{9});
    }

    void reply_carries_own_address_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("1") << 1;
        QTest::newRow("15") << 15;
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
    }
    void reply_carries_own_address() {
        QFETCH(int, address);
        Instrument_model instrument(address);
        const std::string answer = Ask(instrument, "07", "");
        QCOMPARE(Q(answer.substr(0, 3)), Q(":" + Address_part(address)));
        QCOMPARE(Check_reply(answer, "07"), Reply_verdict::Accepted);
    }

    void writes_read_back_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("acknowledgement");
        QTest::addColumn<QString>("read"); // start and count
        QTest::addColumn<QString>("registers");

        // 100000 capacity, 2.0000 mV/V, net 10000, dead load 100.
        QTest::newRow("configuration block") << "10"
                                             << "100000070E000186A04E200000271000000064"
                                             << "101000"
                                             << "10000007"
                                             << "000186A04E200000271000000064";
        QTest::newRow("operating mode alone") << "06"
                                              << "10100002"
                                              << "061010"
                                              << "10100001"
                                              << "0002";
        QTest::newRow("parameters") << "10"
                                    << "110000050A00090004006400040000"
                                    << "101100"
                                    << "11000005"
                                    << "00090004006400040000";
        QTest::newRow("relay outputs") << "10"
                                       << "200000081000090003000A0014001E00FA00000001"
                                       << "102000"
                                       << "20000008"
                                       << "00090003000A0014001E00FA00000001";
        QTest::newRow("analog, both offsets") << "10"
                                              << "400000060C03E80001000300C8F8300064"
                                              << "104000"
                                              << "40000006"
                                              << "03E80001000300C8F8300064";
        // Without offsets the no-load zero lands in 0x4003; 0x4004 and 0x4005 keep theirs.
        QTest::newRow("analog, four registers") << "10"
                                                << "4000000408271000020000000A"
                                                << "104000"
                                                << "40000006"
                                                << "271000020000000AF99C0000";
        QTest::newRow("set-points") << "10"
                                    << "01100002040064FFFF"
                                    << "100110"
                                    << "01100002"
                                    << "0064FFFF";
        QTest::newRow("analog zero trim") << "06"
                                          << "40030017"
                                          << "064003"
                                          << "40030001"
                                          << "0017";
    }
    void writes_read_back() {
        QFETCH(QString, function);
        QFETCH(QString, data);
        QFETCH(QString, acknowledgement);
        QFETCH(QString, read);
        QFETCH(QString, registers);
        Instrument_model instrument(1);
        const std::string ack = Ask(instrument, function.toStdString(), data.toStdString());
        QCOMPARE(Check_reply(ack, acknowledgement.toStdString()), Reply_verdict::Accepted);
        const std::string answer = Ask(instrument, "03", read.toStdString());
        QCOMPARE(Q(answer.substr(7, answer.size() - 11)), registers);
        QCOMPARE(Check_reply(answer, answer.substr(3, 4)), Reply_verdict::Accepted);
    }
};

QTEST_GUILESS_MAIN(Test_instrument_frames)
#include "test_instrument_frames.moc"
