// Framing: request lines, LRC and the judgement of replies.
#include <QTest>

#include "protocol/codec.h"

using namespace rz;

// Lets the verdict enum serve as a test column and be fetched with QFETCH in verdict.
Q_DECLARE_METATYPE(rz::Reply_verdict)

class Test_codec : public QObject {
    Q_OBJECT
private slots:
    // Each LRC is the two's complement of the byte sum modulo 256, written as two upper-case hex
    // digits: 01+03+10+50+00+01 = 0x65, and 0x100-0x65 = 0x9B.
    void lrc_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("lrc");
        QTest::newRow("read division code of 1") << "010310500001"
                                                 << "9B";
        QTest::newRow("status of 1") << "0107"
                                     << "F8";
        // 0xFF+0x01 = 0x100 wraps to zero, so the LRC is "00".
        QTest::newRow("sum is a multiple of 256") << "FF01"
                                                  << "00";
        QTest::newRow("empty body") << ""
                                    << "00";
        // The lone trailing F counts as the byte 0x0F: 0x01+0x07+0x0F = 0x17, giving 0xE9.
        QTest::newRow("odd length counts the last digit alone") << "0107F"
                                                                << "E9";
        QTest::newRow("sum below 16") << "0102"
                                      << "FD";
    }
    void lrc() {
        QFETCH(QString, body);
        QFETCH(QString, lrc);
        QCOMPARE(QString::fromStdString(Compute_lrc(body.toStdString())), lrc);
    }

    void address_part_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("part");
        QTest::newRow("1") << 1 << "01";
        QTest::newRow("15") << 15 << "0F";
        QTest::newRow("16") << 16 << "10";
        QTest::newRow("32") << 32 << "20";
    }
    void address_part() {
        QFETCH(int, address);
        QFETCH(QString, part);
        QCOMPARE(QString::fromStdString(Address_part(address)), part);
    }

    // For address 32 the bytes 20+04+00+00+00+01 = 0x25 give LRC 0xDB; the colon and CR LF lie
    // outside the sum.
    void requests() {
        QCOMPARE(Build_request(1, "07", ""), std::string(":0107F8\r\n"));
        QCOMPARE(Build_request(1, "03", "10500001"), std::string(":0103105000019B\r\n"));
        QCOMPARE(Build_request(32, "04", "00000001"), std::string(":200400000001DB\r\n"));
    }

    void verdict_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<rz::Reply_verdict>("verdict");
        // 01 03 02 00 09 -> sum 0x0F, LRC F1
        QTest::newRow("division code") << ":0103020009F1\r\n"
                                       << "0302" << Reply_verdict::Accepted;
        // The prefix is matched after the two address digits, so address 05 still passes;
        // 05+03+02+00+09 = 0x13 gives ED.
        QTest::newRow("other address accepted") << ":0503020009ED\r\n"
                                                << "0302" << Reply_verdict::Accepted;
        QTest::newRow("status") << ":010704F4\r\n"
                                << "07" << Reply_verdict::Accepted;
        QTest::newRow("right prefix, wrong LRC") << ":0103020009F2\r\n"
                                                 << "0302" << Reply_verdict::Bad_lrc;
        QTest::newRow("right LRC, other function") << ":0104020009F0\r\n"
                                                   << "0302" << Reply_verdict::Wrong_prefix;
        // Byte count 04 turns the compared text into "0304", so a sound frame with a right LRC
        // still fails the prefix.
        QTest::newRow("other byte count") << ":01030400090000EF\r\n"
                                          << "0302" << Reply_verdict::Wrong_prefix;
        QTest::newRow("empty") << ""
                               << "0302" << Reply_verdict::Empty;
        QTest::newRow("only a colon and CR LF") << ":\r\n"
                                                << "07" << Reply_verdict::Too_short;
        QTest::newRow("no CR LF") << ":0103020009F1"
                                  << "0302" << Reply_verdict::Too_short;
        QTest::newRow("lower-case hex") << ":0103020009f1\r\n"
                                        << "0302" << Reply_verdict::Bad_characters;
        // The LRC FA is right and the prefix matches, but byte count 2 promises four data digits
        // that never come.
        QTest::newRow("byte count promises more data") << ":010302FA\r\n"
                                                       << "0302" << Reply_verdict::Wrong_length;
        QTest::newRow("stray CR inside") << ":01030200\r09F1\r\n"
                                         << "0302" << Reply_verdict::Bad_characters;
        QTest::newRow("write acknowledgement") << ":011011000005D9\r\n"
                                               << "101100" << Reply_verdict::Accepted;
        // Function 0x83 is 0x03 with its high bit set; the LRC 7B is right, so only the prefix
        // rejects it.
        QTest::newRow("exception reply") << ":0183017B\r\n"
                                         << "0302" << Reply_verdict::Wrong_prefix;
    }
    void verdict() {
        QFETCH(QString, reply);
        QFETCH(QString, prefix);
        QFETCH(rz::Reply_verdict, verdict);
        QCOMPARE(Check_reply(reply.toStdString(), prefix.toStdString()), verdict);
    }

    // The true LRC of 01 01 01 02 is FB; Reply_data_byte reads the byte that follows the byte
    // count.
    void coil_reply_without_lrc_check() {
        const std::string reply = ":01010102FF\r\n"; // LRC deliberately wrong
        QCOMPARE(Check_reply(reply, "0101"), Reply_verdict::Bad_lrc);
        QCOMPARE(Check_reply(reply, "0101", Lrc_check::Skipped), Reply_verdict::Accepted);
        QCOMPARE(Reply_data_byte(reply), 0x02);
    }

    // Byte count 0x0A is ten bytes, five registers, indexed from zero after the byte count; FFFF
    // reads as 65535, so registers come back unsigned.
    void data_positions() {
        // Five input registers: net 1234, gross 65535, points high/low, signal 12.
        const std::string body = "01040A"
                                 "04D2"
                                 "FFFF"
                                 "001F"
                                 "FB80"
                                 "000C";
        const std::string full = ":" + body + Compute_lrc(body) + "\r\n";
        QCOMPARE(Check_reply(full, "040A"), Reply_verdict::Accepted);
        QCOMPARE(Reply_register(full, 0), 1234);
        QCOMPARE(Reply_register(full, 1), 65535);
        QCOMPARE(Reply_register(full, 4), 12);
        QCOMPARE(Reply_status_byte(":010704F4\r\n"), 0x04);
    }
};

QTEST_APPLESS_MAIN(Test_codec)
#include "test_codec.moc"
