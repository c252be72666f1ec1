// Field texts to register digits and register values to display texts.
#include <QTest>

#include "protocol/conversions.h"
#include "protocol/reply_collector.h"

using namespace rz;

class Test_conversions : public QObject {
    Q_OBJECT
private slots:
    // Text_to_reg keeps the digits it meets, skips spaces, drops the first point and writes the
    // low 16 bits as four upper-case hex digits, negatives in two's complement.
    void text_to_reg_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reg");
        QTest::newRow("zero") << "0"
                              << "0000";
        QTest::newRow("minus two") << "-2"
                                   << "FFFE";
        // "1.5" becomes 15 because the point is dropped, not because of any scale.
        QTest::newRow("point removed") << "1.5"
                                       << "000F";
        QTest::newRow("minus one") << "-1"
                                   << "FFFF";
        // 65537 = 0x10001, of which only the low word 0001 survives.
        QTest::newRow("65537 keeps low word") << "65537"
                                              << "0001";
        QTest::newRow("empty is zero") << ""
                                       << "0000";
        QTest::newRow("spaces anywhere") << " 1 2 "
                                         << "000C";
        QTest::newRow("leading plus") << "+10"
                                      << "000A";
        // Reading stops at the letter, and the 12 read before it still counts.
        QTest::newRow("stops at a letter") << "12A5"
                                           << "000C";
        // A sign after digits ends reading as a letter does, leaving 5.
        QTest::newRow("sign after digits stops") << "5-3"
                                                 << "0005";
        QTest::newRow("only a sign") << "-"
                                     << "0000";
        // The second point ends reading, so "1.2" yields 12.
        QTest::newRow("second point stops") << "1.2.3"
                                            << "000C";
        // 500000 = 0x7A120; the 7 above the low word is dropped.
        QTest::newRow("capacity 500000 low word") << "500000"
                                                  << "A120";
        QTest::newRow("past 32 bits wraps like the low word") << "4294967297"
                                                              << "0001";
        QTest::newRow("huge") << "1e300"
                              << "0000";
    }
    void text_to_reg() {
        QFETCH(QString, text);
        QFETCH(QString, reg);
        QCOMPARE(QString::fromStdString(Text_to_reg(text.toStdString())), reg);
    }

    // Value_to_reg rounds halfway values to the even neighbour before taking the 16-bit word: 0.5
    // goes to 0, 1.5 and 2.5 both to 2.
    void halves_to_even_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("reg");
        QTest::newRow("0.5") << 0.5 << "0000";
        QTest::newRow("1.5") << 1.5 << "0002";
        QTest::newRow("2.5") << 2.5 << "0002";
        // -2.5 rounds to -2, which as a 16-bit word is FFFE.
        QTest::newRow("-2.5") << -2.5 << "FFFE";
        QTest::newRow("62.5") << 62.5 << "003E";
        QTest::newRow("2.6") << 2.6 << "0003";
    }
    void halves_to_even() {
        QFETCH(double, value);
        QFETCH(QString, reg);
        QCOMPARE(QString::fromStdString(Value_to_reg(value)), reg);
    }

    // Weight_to_reg scales the text to the given decimals, divides by the step, rounds half to
    // even and writes the 16-bit word: "10.5" with two decimals is 1050, over step 5 is 210 =
    // 0xD2.
    void weight_to_reg_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("div");
        QTest::addColumn<int>("dec");
        QTest::addColumn<QString>("reg");
        QTest::newRow("2 decimals, step 5") << "10.5" << 5 << 2 << "00D2";
        // "1.2" padded to three decimals is 1200; 1200/2 = 600 = 0x258.
        QTest::newRow("3 decimals, step 2") << "1.2" << 2 << 3 << "0258";
        // Decimals past the given count are cut, not rounded: "1.2345" keeps 1.23, and 123 = 0x7B.
        QTest::newRow("too many decimals cut") << "1.2345" << 1 << 2 << "007B";
        QTest::newRow("no point, decimals appended") << "7" << 1 << 3 << "1B58";
        // Without decimals the figures after the point go: kept, "1000.0" would be 10000.
        QTest::newRow("no decimals, fraction of zeros") << "1000.0" << 1 << 0 << "03E8";
        QTest::newRow("no decimals, fraction cut") << "10.5" << 1 << 0 << "000A";
        // A step of zero skips the division, leaving 125 = 0x7D.
        QTest::newRow("step unknown: no division") << "125" << 0 << 0 << "007D";
        // 125/2 = 62.5 rounds to the even 62 = 0x3E, while 127/2 = 63.5 rounds to 64 = 0x40.
        QTest::newRow("quotient half to even") << "125" << 2 << 0 << "003E";
        QTest::newRow("quotient 63.5 to 64") << "127" << 2 << 0 << "0040";
        QTest::newRow("negative weight") << "-10" << 5 << 0 << "FFFE";
        QTest::newRow("step 50") << "1000" << 50 << 0 << "0014";
        // The setup window's fields let spaces through; they are not decimals.
        QTest::newRow("trailing space, decimals appended") << "10.5 " << 5 << 2 << "00D2";
        QTest::newRow("trailing spaces, decimals cut") << "1.2345  " << 1 << 2 << "007B";
        QTest::newRow("only spaces after the point") << "7. " << 1 << 3 << "1B58";
        // A space before the point is skipped like the others, so the text reads as 10.5.
        QTest::newRow("space before the point") << "10 .5" << 5 << 2 << "00D2";
    }
    void weight_to_reg() {
        QFETCH(QString, text);
        QFETCH(int, div);
        QFETCH(int, dec);
        QFETCH(QString, reg);
        QCOMPARE(QString::fromStdString(Weight_to_reg(text.toStdString(), {div, dec})), reg);
    }

    // With no decimals allowed the fraction holds only when nothing but zeros or spaces follows
    // the point; with one decimal allowed, "1000.5" holds.
    void fraction_held_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dec");
        QTest::addColumn<bool>("held");
        QTest::newRow("no decimals, whole") << " 1000" << 0 << true;
        QTest::newRow("no decimals, zeros after the point") << "1000.00" << 0 << true;
        QTest::newRow("no decimals, bare point") << "1000." << 0 << true;
        QTest::newRow("no decimals, a fraction") << "1000.5" << 0 << false;
        QTest::newRow("no decimals, a late figure") << "1000.01 " << 0 << false;
        QTest::newRow("one decimal") << "1000.5" << 1 << true;
    }
    void fraction_held() {
        QFETCH(QString, text);
        QFETCH(int, dec);
        QFETCH(bool, held);
        QCOMPARE(Fraction_held(text.toStdString(), dec), held);
    }

    // Tenths_to_reg works to one decimal: an integer gains a zero and extra decimals are cut, so
    // "2" gives 20 = 0x14 and "2.35" gives 23 = 0x17.
    void tenths_to_reg_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reg");
        QTest::newRow("integer gets a tenth") << "2"
                                              << "0014";
        QTest::newRow("two decimals cut") << "2.35"
                                          << "0017";
        QTest::newRow("one decimal") << "2.5"
                                     << "0019";
        QTest::newRow("ten per cent") << "10.0"
                                      << "0064";
        // -0.5 is -5 tenths, FFFB in two's complement.
        QTest::newRow("negative") << "-0.5"
                                  << "FFFB";
        QTest::newRow("trailing space") << "2.5 "
                                        << "0019";
        QTest::newRow("trailing spaces, decimals cut") << "2.35  "
                                                       << "0017";
        QTest::newRow("only a space after the point") << "2. "
                                                      << "0014";
    }
    void tenths_to_reg() {
        QFETCH(QString, text);
        QFETCH(QString, reg);
        QCOMPARE(QString::fromStdString(Tenths_to_reg(text.toStdString())), reg);
    }

    // Reg_to_display puts a point dec figures from the right, pads with zeros so a figure stands
    // before it, then right-aligns to seven characters: "5" with two decimals becomes "0.05", then
    // "   0.05".
    void reg_to_display_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dec");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << "125" << 1 << "   12.5";
        QTest::newRow("two decimals, padded") << "5" << 2 << "   0.05";
        QTest::newRow("negative") << "-5" << 2 << "  -0.05";
        // Seven characters need no padding, and with no decimals no point is added.
        QTest::newRow("long text unchanged") << "1234567" << 0 << "1234567";
        QTest::newRow("three decimals") << "7" << 3 << "  0.007";
        QTest::newRow("monitor example") << "6170" << 2 << "  61.70";
        QTest::newRow("zero with decimals") << "0" << 2 << "   0.00";
        // "-1234.567" is nine characters; longer texts come back whole, not cut to seven.
        QTest::newRow("longer than seven") << "-1234567" << 3 << "-1234.567";
    }
    void reg_to_display() {
        QFETCH(QString, text);
        QFETCH(int, dec);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(Reg_to_display(text.toStdString(), dec)), shown);
    }

    // A zero fraction is dropped, and 1/3 shows 15 significant figures.
    void general_format() {
        QCOMPARE(General_format(62.5), std::string("62.5"));
        QCOMPARE(General_format(210), std::string("210"));
        QCOMPARE(General_format(-3), std::string("-3"));
        QCOMPARE(General_format(1.0 / 3), std::string("0.333333333333333"));
    }

    // The collector hunts for ":" and ends only at CR LF, whole, split or byte by byte. Given
    // the request in hand, it passes over complete lines that answer something else.
    void collector_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("discarded");
        QTest::addColumn<QStringList>("passed_over"); // why each line was passed over
        // status is the request; status_reply and weight_reply come from address 01 for functions
        // 07 and 04.
        const QByteArray status = ":0107F8\r\n";
        const QByteArray status_reply = ":010704F4\r\n";
        const QByteArray weight_reply = ":01040200FFFA\r\n";
        // With an empty request the rows take whatever complete line arrives, even ":01\r07\r\n".
        QTest::newRow("whole") << QByteArray() << status << status << 0 << QStringList();
        // The explicit length 12 keeps the leading NUL byte; the three bytes before the colon
        // count as discarded.
        QTest::newRow("junk before")
            << QByteArray() << QByteArray("\x00#?:0107F8\r\n", 12) << status << 3 << QStringList();
        QTest::newRow("bare CR does not end") << QByteArray() << QByteArray(":01\r07\r\n")
                                              << QByteArray(":01\r07\r\n") << 0 << QStringList();
        QTest::newRow("LF alone does not end") << QByteArray() << QByteArray(":01\n07\r\n")
                                               << QByteArray(":01\n07\r\n") << 0 << QStringList();
        QTest::newRow("no CR LF yet") << QByteArray() << QByteArray(":0107F8") << QByteArray() << 0
                                      << QStringList();
        QTest::newRow("reply to the request in hand")
            << status << status_reply << status_reply << 0 << QStringList();
        // A whole line answering function 04 is passed over with its reason, but it does not count
        // toward discarded, which stays at zero.
        QTest::newRow("late reply to the request before, then ours")
            << status << weight_reply + status_reply << status_reply << 0
            << QStringList{"other function"};
        QTest::newRow("another instrument's reply, then ours")
            << status << QByteArray(":020704F3\r\n") + status_reply << status_reply << 0
            << QStringList{"other address"};
        QTest::newRow("only the late reply") << status << weight_reply << QByteArray() << 0
                                             << QStringList{"other function"};
        // Function 0x83 is 0x03 with its high bit set, so an exception reply counts as the answer
        // to a function 03 request.
        QTest::newRow("exception reply belongs")
            << QByteArray(":010310500001\r\n") << QByteArray(":018302\r\n")
            << QByteArray(":018302\r\n") << 0 << QStringList();
        // ":01" carries too little to judge, so it is passed over as unreadable rather than taken.
        QTest::newRow("a line too short to tell")
            << status << QByteArray(":01\r\n") + status_reply << status_reply << 0
            << QStringList{"unreadable"};
    }
    void collector() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, line);
        QFETCH(int, discarded);
        QFETCH(QStringList, passed_over);
        Reply_collector collector(request.toStdString());
        // Bytes go in one at a time, so every line must be assembled across calls.
        for (char c : input)
            collector.feed(c);
        // line() is read only once complete() reports a whole line; otherwise the row expects an
        // empty array.
        QCOMPARE(QByteArray::fromStdString(collector.complete() ? collector.line() : ""), line);
        QCOMPARE(int(collector.discarded()), discarded);
        QStringList why;
        for (const auto& passed : collector.passed_over())
            why << Match_name(passed.why);
        QCOMPARE(why, passed_over);
    }

    // A colon followed by 2000 characters with no CR LF never yields a line, and the complete
    // frame after it is still found.
    void collector_drops_endless_line() {
        Reply_collector collector;
        collector.feed(':');
        // feed must return false for each of the 2000 characters.
        for (int i = 0; i < 2000; ++i)
            QVERIFY(!collector.feed('A'));
        // A good frame after the noise is still found.
        for (char c : std::string(":0107F8\r\n"))
            collector.feed(c);
        QVERIFY(collector.complete());
        QCOMPARE(collector.line(), std::string(":0107F8\r\n"));
    }
};

QTEST_APPLESS_MAIN(Test_conversions)
#include "test_conversions.moc"
