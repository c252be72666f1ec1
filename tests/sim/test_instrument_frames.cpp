// The instrument's replies frame by frame: every function, exception replies, and writes read
// back. The expected frames were worked out by hand, LRC included.
#include <QTest>

#include <cstdio>

#include "core/division.h"
#include "core/param_blocks.h"
#include "sim_helpers.h"

using namespace rz;
using namespace rz::sim;
using rz::sim::test::Ask;
using rz::sim::test::Q;

// Drives an Instrument_model with hand-built Modbus ASCII requests through Ask and checks the raw
// reply frames: ':', two address characters, function, data, LRC and CR LF. Each data-driven slot
// pairs a *_data table with a body that builds a fresh instrument for each row, so no row sees
// another row's writes. Only refused_write_changes_nothing, factory_set_goes_back_unchanged and
// writes_read_back send more than one frame to the same instrument. Replies are checked two ways:
// as whole text through Q, and with Check_reply against the prefix the program expects. Register
// payloads are cut out of a reply by dropping its first seven characters and its last four.
class Test_instrument_frames : public QObject {
    Q_OBJECT
private slots:
    // A factory-fresh instrument at address 1 with nothing on the scale.
    void replies_data() {
        // One row per request: function and data as hex text, the whole expected reply frame, and
        // the prefix a correct answer would carry.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("prefix"); // what the program expects before the data
        // False marks an exception reply, for which replies() expects Wrong_prefix instead of
        // Accepted.
        QTest::addColumn<bool>("accepted");

        // LRC worked through: 01+03+02+00+09 = 0x0F, and 0x100 - 0x0F = 0xF1, the two's complement
        // of the byte sum; the same rule gives every LRC in these tables. Division code 9 is the
        // factory value that refused_write_changes_nothing checks against.
        QTest::newRow("03 division code") << "03"
                                          << "10500001"
                                          << ":0103020009F1\r\n"
                                          << "0302" << true;
        // Two set-point registers come back as four zero bytes; byte count 04 is twice the count
        // of 2.
        QTest::newRow("03 set-points") << "03"
                                       << "01100002"
                                       << ":01030400000000F8\r\n"
                                       << "0304" << true;
        QTest::newRow("03 peak") << "03"
                                 << "02000001"
                                 << ":0103020000FA\r\n"
                                 << "0302" << true;
        // 31 is 0x1F, the one input register at 0x0005.
        QTest::newRow("04 version 31") << "04"
                                       << "00050001"
                                       << ":010402001FDA\r\n"
                                       << "0402" << true;
        // Net 0, gross 0, points 131000 x 16 = 0x001FFB80, signal 0.
        QTest::newRow("04 live block") << "04"
                                       << "00000005"
                                       << ":01040A00000000001FFB80000057\r\n"
                                       << "040A" << true;
        // Function 07 takes no data and answers with a single status byte, so the expected prefix
        // is the function code alone.
        QTest::newRow("07 status: still, so stable") << "07"
                                                     << ""
                                                     << ":010704F4\r\n"
                                                     << "07" << true;
        // Coils 0 and 1, both off, pack into the single data byte 00, so the byte count is 01.
        QTest::newRow("01 relay outputs") << "01"
                                          << "00000002"
                                          << ":01010100FD\r\n"
                                          << "0101" << true;
        QTest::newRow("02 digital inputs") << "02"
                                           << "00000002"
                                           << ":01020100FC\r\n"
                                           << "0201" << true;
        // A single-register write answers by echoing the request: register 0x1050, value 5; LRC
        // 0x100 - (01+06+10+50+00+05 = 0x6C) = 0x94.
        QTest::newRow("06 echo") << "06"
                                 << "10500005"
                                 << ":01061050000594\r\n"
                                 << "061050" << true;
        // Request: start 0x0110, count 2, byte count 04, values 0x0064 and 0x012C. The reply keeps
        // only start and count, and its LRC is 0x100 - 0x24 = 0xDC.
        QTest::newRow("10 start and count") << "10"
                                            << "01100002040064012C"
                                            << ":011001100002DC\r\n"
                                            << "100110" << true;
        // Start 0000, count 0002, byte count 01, then the coil byte 00.
        QTest::newRow("0F start and count") << "0F"
                                            << "0000000201"
                                               "00"
                                            << ":010F00000002EE\r\n"
                                            << "0F0000" << true;

        // An exception reply sets the high bit of the function (03 becomes 83) and carries one
        // code, 02 here for a register the instrument does not map; LRC 0x100 - (01+83+02) = 0x7A.
        // The prefix is what a good reply would begin with, so Check_reply must refuse the frame.
        QTest::newRow("03 unmapped register") << "03"
                                              << "00000001"
                                              << ":0183027A\r\n"
                                              << "0302" << false;
        // 0x1000 to 0x1006 are mapped but 0x1007 is not, so asking for eight registers fails on
        // the last one; the expected prefix carries byte count 0x10, twice eight.
        QTest::newRow("03 block over a gap") << "03"
                                             << "10000008"
                                             << ":0183027A\r\n"
                                             << "0310" << false;
        // A count of 0 is refused with code 03 rather than answered with an empty block, so the
        // expected byte count is 00.
        QTest::newRow("03 count 0") << "03"
                                    << "10500000"
                                    << ":01830379\r\n"
                                    << "0300" << false;
        // 126 is one past the 125-register limit of function 03; the expected byte count 0xFC is 2
        // x 126.
        QTest::newRow("03 count 126") << "03"
                                      << "1000007E"
                                      << ":01830379\r\n"
                                      << "03FC" << false;
        // The input registers end with the version at 0x0005, so two registers from there run past
        // the end.
        QTest::newRow("04 past the version") << "04"
                                             << "00050002"
                                             << ":01840279\r\n"
                                             << "0404" << false;
        // The instrument has two coils, so a third is an unmapped address, code 02.
        QTest::newRow("01 a third coil") << "01"
                                         << "00000003"
                                         << ":0181027C\r\n"
                                         << "0101" << false;
        // 0x0200 reads as the peak but refuses a write with code 02, not 03.
        QTest::newRow("06 peak is read-only") << "06"
                                              << "02000001"
                                              << ":01860277\r\n"
                                              << "060200" << false;
        // Test-mode values 0, 3, 4, 5 and 6 are acknowledged in the setup-window table below; 7 is
        // refused as a value, code 03.
        QTest::newRow("06 unknown test mode") << "06"
                                              << "08020007"
                                              << ":01860376\r\n"
                                              << "060802" << false;
        // Division code 0x0C is acknowledged below, but 0x0F is refused with code 03.
        QTest::newRow("06 division code 15") << "06"
                                             << "1050000F"
                                             << ":01860376\r\n"
                                             << "061050" << false;
        // The command register 0x0800 acknowledges 0x10, 0x11, 0x20 and 0x21 below; 0x99 is
        // refused.
        QTest::newRow("06 unknown command") << "06"
                                            << "08000099"
                                            << ":01860376\r\n"
                                            << "060800" << false;
        // The block's third register, 0x3002, holds 0000; an address of 0 makes the instrument
        // refuse the whole block with code 03, in a reply whose function 0x90 is 0x10 with the
        // high bit set.
        QTest::newRow("10 serial block with address 0")
            << "10"
            << "300000081000010005000000000006000000010000"
            << ":0190036C\r\n"
            << "103000" << false;
        // 248 is 0xF8, one above 247, the highest Modbus slave address.
        QTest::newRow("06 address 248") << "06"
                                        << "300200F8"
                                        << ":01860376\r\n"
                                        << "063002" << false;
        // Two registers need byte count 04; a byte count of 02 with two data bytes is refused as a
        // value.
        QTest::newRow("10 byte count disagrees") << "10"
                                                 << "011000020200D2"
                                                 << ":0190036C\r\n"
                                                 << "100110" << false;
        // Any data after function 07 draws code 03.
        QTest::newRow("07 with data") << "07"
                                      << "00"
                                      << ":01870375\r\n"
                                      << "07" << false;
        // Function 05 is not served at all and draws code 01, an illegal function.
        QTest::newRow("05 not served") << "05"
                                       << "00000000"
                                       << ":01850179\r\n"
                                       << "05" << false;
    }
    // Each row uses a fresh instrument at address 1, so the writing rows leave nothing behind for
    // later rows.
    void replies() {
        QFETCH(QString, function);
        QFETCH(QString, data);
        QFETCH(QString, reply);
        QFETCH(QString, prefix);
        QFETCH(bool, accepted);
        Instrument_model instrument(1);
        const std::string answer = Ask(instrument, function.toStdString(), data.toStdString());
        // The whole frame must match the hand-worked text, LRC and CR LF included.
        QCOMPARE(Q(answer), reply);
        // The program judges an exception reply by its prefix alone and refuses it there.
        const Reply_verdict verdict = Check_reply(answer, prefix.toStdString());
        QCOMPARE(verdict, accepted ? Reply_verdict::Accepted : Reply_verdict::Wrong_prefix);
        // An exception reply is still a well-formed frame: with its own function characters
        // (substr(3, 2), after ':' and the address, such as 83) as the prefix, Check_reply accepts
        // it.
        if (!accepted) QCOMPARE(Check_reply(answer, answer.substr(3, 2)), Reply_verdict::Accepted);
    }

    // The reads of the setup window on a factory-fresh instrument at address 5: exactly the
    // registers asked for, byte count twice the count, holding the factory set.
    void factory_reads_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("request"); // start and count
        // Expected register contents as hex, four characters per register, without byte count or
        // LRC.
        QTest::addColumn<QString>("registers");

        // Capacity 50000, 2.0000 mV/V, net weight 50000, dead load 0.
        QTest::newRow("configuration") << "03"
                                       << "10000007"
                                       << "0000C3504E200000C35000000000";
        QTest::newRow("operating mode") << "03"
                                        << "10100001"
                                        << "0000";
        QTest::newRow("division") << "03"
                                  << "10500001"
                                  << "0009";
        // Filter 5, motion 2, auto zero off, tracking 2, zero band 100.
        QTest::newRow("parameters") << "03"
                                    << "11000005"
                                    << "00050002000000020064";
        QTest::newRow("relay outputs") << "03"
                                       << "20000008"
                                       << "00000002000000000000000200000000";
        // 19200, MODBUS, address 5, no delay, N-8-2, no second port, its address 1, 125.
        QTest::newRow("serial") << "03"
                                << "30000008"
                                << "00020005000500000006000000010000";
        // Full scale 50000, net, 0-20 mA, trims 120 and 63900, zero at 0.
        QTest::newRow("analog") << "03"
                                << "40000006"
                                << "C35000000000"
                                   "0078F99C0000";
        QTest::newRow("set-points") << "03"
                                    << "01100002"
                                    << "00000000";
        QTest::newRow("peak") << "03"
                              << "02000001"
                              << "0000";
        // Starting mid-block at 0x1003 returns registers 3 to 5 of the configuration block, 0000,
        // C350 and 0000, the same values as in the first row.
        QTest::newRow("inside a block") << "03"
                                        << "10030003"
                                        << "0000C3500000";
        // Net, gross, points 131000 x 16, register 3 of the points, signal, version 31.
        QTest::newRow("live weights") << "04"
                                      << "00000005"
                                      << "00000000001FFB800000";
        // Six registers from 0x0000 reach the version, the last input register, which five did
        // not; the added 001F is 31.
        QTest::newRow("live weights and version") << "04"
                                                  << "00000006"
                                                  << "00000000001FFB800000001F";
        QTest::newRow("version") << "04"
                                 << "00050001"
                                 << "001F";
    }
    void factory_reads() {
        QFETCH(QString, function);
        QFETCH(QString, request);
        QFETCH(QString, registers);
        Instrument_model instrument(5);
        const std::string answer = Ask(instrument, function.toStdString(), request.toStdString());
        // The count is the last four hex characters of the request, such as 0007 for the
        // configuration read.
        const int count = request.mid(4).toInt(nullptr, 16);
        // Three chars hold two hex digits plus the terminator; the largest count in the table is
        // 8, which gives byte count 10.
        char byte_count[3];
        std::snprintf(byte_count, sizeof byte_count, "%02X", 2 * count);
        // The prefix is function plus byte count, such as 030E for seven registers, so a reply
        // with the wrong number of bytes fails here.
        QCOMPARE(Check_reply(answer, function.toStdString() + byte_count), Reply_verdict::Accepted);
        // Dropping ':', address, function and byte count (7 characters) and then the LRC and CR LF
        // (4) leaves just the register text.
        QCOMPARE(Q(answer.substr(7, answer.size() - 11)), registers);
    }

    // The factory set through the setup window's own decoding: every list finds its entry, no
    // group breaks a rule, and each group written back as decoded holds what was read.
    void factory_set_goes_back_unchanged() {
        Instrument_model instrument(5);
        // Decode_group_reply fills this set one group at a time, starting from the initial set for
        // address 5.
        Param_set set = Initial_param_set(5);
        // Decoding and re-encoding both use the scaling derived from the division code, read
        // straight from the model before any request is sent.
        const Scaling scaling = Division_scaling(instrument.holding(0x1050));
        std::vector<std::pair<Group, std::string>> read;
        for (const Group_spec& group : All_groups()) {
            // Each group is read in one request covering exactly its own start and count.
            const std::string answer = Ask(instrument, "03", Read_data(group.start, group.count));
            QVERIFY2(Check_reply(answer, "03") == Reply_verdict::Accepted, group.name.data());
            Decode_group_reply(group.group, answer, set, scaling);
            // The raw register text of each group is kept so it can be compared with the
            // re-encoded values once every group has been decoded.
            read.emplace_back(group.group, answer.substr(7, answer.size() - 11));
        }
        QCOMPARE(First_fault(set), Param_fault::None);
        // These three list indices must not be negative; that is how the test checks that every
        // list found its entry.
        for (const int list : {set.DatiCom1, set.ProtoCom2, set.BRCom2})
            QVERIFY(list >= 0);
        for (const auto& [group, registers] : read) {
            std::string written;
            // Concatenated, the values must match the register text read for the group, character
            // for character.
            for (const std::string& value : Group_values(group, set, scaling))
                written += value;
            QCOMPARE(Q(written), Q(registers));
        }
    }

    void refused_write_changes_nothing() {
        Instrument_model instrument(1);
        // 0x1050 is writable, 0x1051 is not: the whole block is refused.
        QCOMPARE(Q(Ask(instrument, "10", "105000020400050005")), QString(":0190026D\r\n"));
        // 0x1050 still holds the factory 9 even though its own value 5 was legal: a refused block
        // writes nothing.
        QCOMPARE(instrument.holding(0x1050), std::uint16_t{9});
    }

    void reply_carries_own_address_data() {
        QTest::addColumn<int>("address");
        // In two hex digits 1, 15, 16 and 32 read 01, 0F, 10 and 20, so the rows cover a letter
        // digit, a carry into the high digit, and a high digit alone.
        QTest::newRow("1") << 1;
        QTest::newRow("15") << 15;
        QTest::newRow("16") << 16;
        QTest::newRow("32") << 32;
    }
    void reply_carries_own_address() {
        QFETCH(int, address);
        Instrument_model instrument(address);
        const std::string answer = Ask(instrument, "07", "");
        // The first three characters are ':' and the two address characters.
        QCOMPARE(Q(answer.substr(0, 3)), Q(":" + Address_part(address)));
        QCOMPARE(Check_reply(answer, "07"), Reply_verdict::Accepted);
    }

    // Every write the setup window makes, as it makes it, on a factory-fresh instrument 1: the
    // acknowledgement whole. Function 06 echoes the request; 10 and 0F give start and count.
    void every_write_of_the_setup_window_is_acknowledged_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ack"); // between the address and the LRC

        // The same data as the configuration row of writes_read_back; the acknowledgement keeps
        // start 0x1000 and count 7.
        QTest::newRow("configuration block") << "10"
                                             << "100000070E000186A04E200000271000000064"
                                             << "1010000007";
        QTest::newRow("division code") << "06"
                                       << "1050000C"
                                       << "061050000C";
        QTest::newRow("operating mode") << "06"
                                        << "10100001"
                                        << "0610100001";
        QTest::newRow("parameters") << "10"
                                    << "110000050A00090004006400040000"
                                    << "1011000005";
        QTest::newRow("relay outputs") << "10"
                                       << "200000081000090003000A0014001E00FA00000001"
                                       << "1020000008";
        QTest::newRow("serial block") << "10"
                                      << "300000081000020005000100000006000000010000"
                                      << "1030000008";
        // The analog block is written either as all six registers or as the first four only.
        QTest::newRow("analog, six registers") << "10"
                                               << "400000060C03E80001000300C8F8300064"
                                               << "1040000006";
        QTest::newRow("analog, four registers") << "10"
                                                << "4000000408271000020000000A"
                                                << "1040000004";
        QTest::newRow("set-points") << "10"
                                    << "01100002040064012C"
                                    << "1001100002";
        QTest::newRow("zero calibration") << "06"
                                          << "08000010"
                                          << "0608000010";
        QTest::newRow("sample weight") << "06"
                                       << "080103E8"
                                       << "06080103E8";
        QTest::newRow("span calibration") << "06"
                                          << "08000011"
                                          << "0608000011";
        QTest::newRow("store") << "06"
                               << "08000020"
                               << "0608000020";
        QTest::newRow("restore and restart") << "06"
                                             << "08000021"
                                             << "0608000021";
        QTest::newRow("memory reset") << "10"
                                      << "080000020400189619"
                                      << "1008000002";
        QTest::newRow("end of test") << "06"
                                     << "08020000"
                                     << "0608020000";
        QTest::newRow("zero adjustment") << "06"
                                         << "08020003"
                                         << "0608020003";
        QTest::newRow("full-scale adjustment") << "06"
                                               << "08020004"
                                               << "0608020004";
        QTest::newRow("relay output test") << "06"
                                           << "08020005"
                                           << "0608020005";
        QTest::newRow("analog output test") << "06"
                                            << "08020006"
                                            << "0608020006";
        // Coils 0 and 1 both on: data byte 03 sets the low two bits.
        QTest::newRow("coils") << "0F"
                               << "000000020103"
                               << "0F00000002";
        QTest::newRow("analog level 100 per cent") << "06"
                                                   << "0803FA00"
                                                   << "060803FA00";
        QTest::newRow("zero trim") << "06"
                                   << "40030017"
                                   << "0640030017";
        QTest::newRow("full-scale trim") << "06"
                                         << "4004F830"
                                         << "064004F830";
    }
    void every_write_of_the_setup_window_is_acknowledged() {
        QFETCH(QString, function);
        QFETCH(QString, data);
        QFETCH(QString, ack);
        Instrument_model instrument(1);
        // ack.left(2) is the function and the rest its data, so Build_request supplies the
        // address, LRC and CR LF of the expected frame.
        const std::string answer = Ask(instrument, function.toStdString(), data.toStdString());
        // An acknowledgement is framed as a request is, from the instrument's own address.
        QCOMPARE(Q(answer),
                 Q(Build_request(1, ack.left(2).toStdString(), ack.mid(2).toStdString())));
    }

    void writes_read_back_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("data");
        // The expected reply prefix: the function and the start register, or the register alone
        // for 06.
        QTest::addColumn<QString>("acknowledgement");
        QTest::addColumn<QString>("read"); // start and count
        QTest::addColumn<QString>("registers");

        // 100000 capacity, 2.0000 mV/V, net 10000, dead load 100.
        QTest::newRow("configuration block") << "10"
                                             << "100000070E000186A04E200000271000000064"
                                             << "101000"
                                             << "10000007"
                                             << "000186A04E200000271000000064";
        // Only 0x1010 is written and read back; the factory value was 0000.
        QTest::newRow("operating mode alone") << "06"
                                              << "10100002"
                                              << "061010"
                                              << "10100001"
                                              << "0002";
        // Five registers from 0x1100 with byte count 0x0A; the read-back drops the request's
        // start, count and byte count.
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
        // 0xFFFF is stored and read back exactly as written.
        QTest::newRow("set-points") << "10"
                                    << "01100002040064FFFF"
                                    << "100110"
                                    << "01100002"
                                    << "0064FFFF";
        // The trim written alone replaces the factory 0x0078 in 0x4003.
        QTest::newRow("analog zero trim") << "06"
                                          << "40030017"
                                          << "064003"
                                          << "40030001"
                                          << "0017";
        // F830 replaces the factory F99C in 0x4004.
        QTest::newRow("analog full-scale trim") << "06"
                                                << "4004F830"
                                                << "064004"
                                                << "40040001"
                                                << "F830";
        QTest::newRow("division code alone") << "06"
                                             << "1050000C"
                                             << "061050"
                                             << "10500001"
                                             << "000C";
        // 19200, MODBUS, address 1 as before, delay 50, E-8-1, Profibus at 5, 500 kbit/s.
        QTest::newRow("serial block") << "10"
                                      << "300000081000020005000100320007000100050002"
                                      << "103000"
                                      << "30000008"
                                      << "00020005000100320007000100050002";
    }
    void writes_read_back() {
        QFETCH(QString, function);
        QFETCH(QString, data);
        QFETCH(QString, acknowledgement);
        QFETCH(QString, read);
        QFETCH(QString, registers);
        Instrument_model instrument(1);
        // The write goes first, on the same instrument, so the read that follows shows its effect.
        const std::string ack = Ask(instrument, function.toStdString(), data.toStdString());
        QCOMPARE(Check_reply(ack, acknowledgement.toStdString()), Reply_verdict::Accepted);
        const std::string answer = Ask(instrument, "03", read.toStdString());
        // The same slicing as in factory_reads: seven characters off the front, four off the end.
        QCOMPARE(Q(answer.substr(7, answer.size() - 11)), registers);
        // With the reply's own function and byte count as the prefix, the prefix itself cannot
        // mismatch, so Accepted rests on whatever else Check_reply checks.
        QCOMPARE(Check_reply(answer, answer.substr(3, 4)), Reply_verdict::Accepted);
    }
};

// Runs the slots without a GUI application; the included .moc supplies the code moc generates for
// the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(Test_instrument_frames)
#include "test_instrument_frames.moc"
