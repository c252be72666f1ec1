// Register values to field texts and back, for every encoding of the register map.
#include <QTest>

#include "core/division.h"
#include "core/encodings.h"
#include "protocol/codec.h"
#include "param_edits.h"

using namespace rz;
using rz::test::Q;

// Each slot ending in _data adds named rows; QTest then runs the slot of the same name once per
// row, and QFETCH pulls that row's columns.
class Test_encodings : public QObject {
    Q_OBJECT
private slots:
    // Two 16-bit words read as one unsigned value, high word first: 0x0001 and 0x86A0 give 65536 +
    // 34464 = 100000. The text is right-aligned to at least 7 characters, so 4294967295, with 10
    // digits, comes out with no padding.
    void u32_read_data() {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QString>("text");
        QTest::newRow("capacity 100000, one leading space") << 0x0001 << 0x86A0 << " 100000";
        QTest::newRow("zero padded to 7") << 0 << 0 << "      0";
        QTest::newRow("limit 500000") << 0x0007 << 0xA120 << " 500000";
        QTest::newRow("all bits unsigned, longer than 7") << 0xFFFF << 0xFFFF << "4294967295";
        // Read as signed, 0x8000 would be -32768; the expected 32768 shows the low word is joined
        // unsigned.
        QTest::newRow("low word with its top bit unsigned") << 0 << 0x8000 << "  32768";
    }
    void u32_read() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QString, text);
        QCOMPARE(Q(Decode_u32(high, low)), text);
    }

    // Writing goes the other way, from field text, leading spaces allowed, to two four-digit
    // upper-case hex words. 65536 is one past the low word's range, so it carries into the high
    // word as 0001 0000; an empty field writes zero.
    void u32_write_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("low");
        QTest::newRow("capacity 100000") << "100000"
                                         << "0001"
                                         << "86A0";
        QTest::newRow("field as shown") << " 100000"
                                        << "0001"
                                        << "86A0";
        QTest::newRow("initial zero") << "      0"
                                      << "0000"
                                      << "0000";
        QTest::newRow("65535 stays low") << "65535"
                                         << "0000"
                                         << "FFFF";
        QTest::newRow("65536 carries") << "65536"
                                       << "0001"
                                       << "0000";
        QTest::newRow("32-bit top") << "4294967295"
                                    << "FFFF"
                                    << "FFFF";
        QTest::newRow("empty is zero") << ""
                                       << "0000"
                                       << "0000";
    }
    void u32_write() {
        QFETCH(QString, text);
        QFETCH(QString, high);
        QFETCH(QString, low);
        const U32_words words = Encode_u32(text.toStdString());
        QCOMPARE(Q(words.high), high);
        QCOMPARE(Q(words.low), low);
    }

    // One register, read into the field text.
    void single_read_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("reg");
        QTest::addColumn<QString>("text");
        // The encodings go through the table as ints because the column is int; the test slot
        // casts them back to Encoding.
        const int sens = int(Encoding::SENS), tenths = int(Encoding::TENTHS);
        const int integer = int(Encoding::INT), offset = int(Encoding::OFFSET);
        // SENS reads the word unsigned as ten-thousandths, with four decimals and a leading space:
        // 0x4E20 is 20000, shown as 2.0000, and 0x0005 is 5, shown as 0.0005.
        QTest::newRow("sens 0x4E20") << sens << 0x4E20 << " 2.0000";
        QTest::newRow("sens 0x2710") << sens << 0x2710 << " 1.0000";
        QTest::newRow("sens 0x0005 padded to 5 digits") << sens << 0x0005 << " 0.0005";
        QTest::newRow("sens zero") << sens << 0 << " 0.0000";
        QTest::newRow("sens top bit is unsigned") << sens << 0xFFFF << " 6.5535";
        // TENTHS reads the word signed with one decimal: 0xFFFB is -5, shown as -0.5, and 25 shows
        // as 2.5.
        QTest::newRow("tenths 5") << tenths << 5 << "0.5";
        QTest::newRow("tenths 100") << tenths << 100 << "10.0";
        QTest::newRow("tenths 25") << tenths << 25 << "2.5";
        QTest::newRow("tenths 0") << tenths << 0 << "0.0";
        QTest::newRow("tenths -5 signed") << tenths << 0xFFFB << "-0.5";
        QTest::newRow("tenths -100 signed") << tenths << 0xFF9C << "-10.0";
        // INT is the signed word with no padding, while OFFSET below is the unsigned word behind a
        // single leading space.
        QTest::newRow("int 2, no padding") << integer << 2 << "2";
        QTest::newRow("int 0xFFFF is -1") << integer << 0xFFFF << "-1";
        QTest::newRow("int 0x8000 is -32768") << integer << 0x8000 << "-32768";
        QTest::newRow("int 0x7FFF") << integer << 0x7FFF << "32767";
        QTest::newRow("offset 0 with a space") << offset << 0 << " 0";
        QTest::newRow("offset 65535 unsigned") << offset << 0xFFFF << " 65535";
    }
    void single_read() {
        QFETCH(int, encoding);
        QFETCH(int, reg);
        QFETCH(QString, text);
        switch (Encoding(encoding)) {
        case Encoding::SENS:
            QCOMPARE(Q(Decode_sens(reg)), text);
            break;
        case Encoding::TENTHS:
            QCOMPARE(Q(Decode_tenths(reg)), text);
            break;
        case Encoding::INT:
            QCOMPARE(Q(Decode_int(reg)), text);
            break;
        case Encoding::OFFSET:
            QCOMPARE(Q(Decode_offset(reg)), text);
            break;
        default:
            QFAIL("no such row");
        }
    }

    void single_write_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reg");
        const int sens = int(Encoding::SENS), tenths = int(Encoding::TENTHS);
        const int integer = int(Encoding::INT), offset = int(Encoding::OFFSET);
        QTest::newRow("sens 2.0000") << sens << " 2.0000"
                                     << "4E20";
        QTest::newRow("sens 1.0000") << sens << " 1.0000"
                                     << "2710";
        // SENS writes the digits with the point removed, so 2.5 becomes 25, 0x0019, not 25000;
        // only text carrying four decimals, such as 2.0000, writes as ten-thousandths.
        QTest::newRow("sens drops the point, not the digits") << sens << "2.5"
                                                              << "0019";
        QTest::newRow("tenths 2.5") << tenths << "2.5"
                                    << "0019";
        QTest::newRow("tenths 10.0") << tenths << "10.0"
                                     << "0064";
        // TENTHS multiplies by ten: the whole number 2 writes 20, 0x0014, and -0.5 writes -5 as
        // the two's-complement word FFFB.
        QTest::newRow("tenths whole number gets a tenth") << tenths << "2"
                                                          << "0014";
        QTest::newRow("tenths initial text") << tenths << "  0.0"
                                             << "0000";
        QTest::newRow("tenths negative") << tenths << "-0.5"
                                         << "FFFB";
        QTest::newRow("int padded field") << integer << " 2"
                                          << "0002";
        QTest::newRow("int -1") << integer << "-1"
                                << "FFFF";
        // An empty INT field writes zero rather than failing.
        QTest::newRow("int empty") << integer << ""
                                   << "0000";
        QTest::newRow("offset 65535") << offset << " 65535"
                                      << "FFFF";
        QTest::newRow("offset 0") << offset << " 0"
                                  << "0000";
    }
    void single_write() {
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(QString, reg);
        const std::string t = text.toStdString();
        switch (Encoding(encoding)) {
        case Encoding::SENS:
            QCOMPARE(Q(Encode_sens(t)), reg);
            break;
        case Encoding::TENTHS:
            QCOMPARE(Q(Encode_tenths(t)), reg);
            break;
        case Encoding::INT:
            QCOMPARE(Q(Encode_int(t)), reg);
            break;
        case Encoding::OFFSET:
            QCOMPARE(Q(Encode_offset(t)), reg);
            break;
        default:
            QFAIL("no such row");
        }
    }

    // A weight register holds a count of divisions, shown through Division_scaling(code) as the
    // count times the step with the code's decimals, right-aligned to 7 characters. 0xD2 is 210
    // divisions; with code 5 that is 210 × 0.05 = 10.50.
    void weight_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("reg");
        QTest::addColumn<QString>("text");
        QTest::newRow("set-point 0xD2, code 5") << 5 << 0x00D2 << "  10.50";
        QTest::newRow("code 9, no decimals") << 9 << 0x2710 << "  10000";
        QTest::newRow("code 0, three decimals") << 0 << 7 << "  0.007";
        // Code 14 has a step of 50: 2 divisions show as 100, and 0xFFFF divisions as 65535 × 50 =
        // 3276750, which fills all 7 characters.
        QTest::newRow("code 14, step 50") << 14 << 2 << "    100";
        QTest::newRow("top bit unsigned") << 9 << 0xFFFF << "  65535";
        QTest::newRow("step 50 fills all 7 characters") << 14 << 0xFFFF << "3276750";
        QTest::newRow("code 15 shows raw divisions") << 15 << 0x00D2 << "    210";
    }
    void weight() {
        QFETCH(int, code);
        QFETCH(int, reg);
        QFETCH(QString, text);
        QCOMPARE(Q(Decode_weight(reg, Division_scaling(code))), text);
    }

    // Writing divides by the step: 10.5 with code 5 is 10.5 / 0.05 = 210, written as 00D2. Code 15
    // writes the number as it stands, as it reads the raw count.
    void weight_write_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reg");
        QTest::newRow("10.5 with code 5") << 5 << "10.5"
                                          << "00D2";
        QTest::newRow("10000 with code 9") << 9 << "10000"
                                           << "2710";
        QTest::newRow("as shown with code 5") << 5 << "  10.50"
                                              << "00D2";
        QTest::newRow("step not read keeps the number") << 15 << "210"
                                                        << "00D2";
    }
    void weight_write() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, reg);
        QCOMPARE(Q(Encode_weight(text.toStdString(), Division_scaling(code))), reg);
    }

    // By these rows, bits 0–1 hold nelor, bit 2 apch, bit 3 pone and bit 4 nosta: 0x001E is 2 + 4
    // + 8 + 16. Each row decodes the word and encodes the four indices back to the same hex.
    void outcfg_data() {
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("nelor");
        QTest::addColumn<int>("apch");
        QTest::addColumn<int>("pone");
        QTest::addColumn<int>("nosta");
        QTest::newRow("0x001E peak, closed, negative, stable") << 0x001E << 2 << 1 << 1 << 1;
        QTest::newRow("0x0009 gross, open, negative, immediate") << 0x0009 << 1 << 0 << 1 << 0;
        QTest::newRow("0x0005 gross, closed, positive, immediate") << 0x0005 << 1 << 1 << 0 << 0;
        QTest::newRow("0x0000 all first entries") << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("unlisted mode 3 comes through") << 0x0003 << 3 << 0 << 0 << 0;
    }
    void outcfg() {
        QFETCH(int, reg);
        QFETCH(int, nelor);
        QFETCH(int, apch);
        QFETCH(int, pone);
        QFETCH(int, nosta);
        const Outcfg config{nelor, apch, pone, nosta};
        QCOMPARE(Decode_outcfg(reg), config);
        QCOMPARE(Q(Encode_outcfg(config)), Q(Hex4(reg)));
    }

    // 0xFFE9 has bits 0, 3 and 5 to 15 set, so only nelor 1 and pone 1 survive; 0x8000 has nothing
    // in bits 0 to 4 and equals the default Outcfg.
    void outcfg_ignores_bits_5_to_15() {
        QCOMPARE(Decode_outcfg(0xFFE9), (Outcfg{1, 0, 1, 0}));
        QCOMPARE(Decode_outcfg(0x8000), Outcfg{});
    }

    // A list index is the signed word, so -1 and 0xFFFF map to each other both ways;
    // Single_list_value writes an index as four hex digits.
    void index_values() {
        QCOMPARE(Decode_index(14), 14);
        QCOMPARE(Decode_index(0xFFFF), -1);
        QCOMPARE(Q(Encode_index(14)), QString("000E"));
        QCOMPARE(Q(Encode_index(-1)), QString("FFFF")); // nothing selected
        QCOMPARE(Q(Single_list_value(14)), QString("000E"));
        QCOMPARE(Q(Single_list_value(0)), QString("0000"));
    }

    // Signed16 is two's complement, 0x8000 to 0xFFFF going to -32768 to -1; U32_value joins the
    // words unsigned, high first.
    void signed_and_u32_values() {
        QCOMPARE(Signed16(0xFFFF), -1);
        QCOMPARE(Signed16(0x8000), -32768);
        QCOMPARE(Signed16(0x7FFF), 32767);
        QCOMPARE(U32_value(0xFFFF, 0xFFFF), 4294967295UL);
        QCOMPARE(U32_value(0x0001, 0x86A0), 100000UL);
    }

    // Whatever an instrument holds, reading it into a field and writing the field back
    // must give the same register.
    void every_register_survives_read_and_write() {
        // All 65536 words go through each single-word encoding, so a value lost to rounding, sign
        // or padding fails here, naming the encoding and the hex word; QFAIL stops at the first
        // such word.
        for (int reg = 0; reg <= 0xFFFF; ++reg) {
            const std::string hex = Hex4(reg);
            if (Encode_int(Decode_int(reg)) != hex) QFAIL(qPrintable("INT " + Q(hex)));
            if (Encode_tenths(Decode_tenths(reg)) != hex) QFAIL(qPrintable("TENTHS " + Q(hex)));
            if (Encode_sens(Decode_sens(reg)) != hex) QFAIL(qPrintable("SENS " + Q(hex)));
            if (Encode_offset(Decode_offset(reg)) != hex) QFAIL(qPrintable("OFFSET " + Q(hex)));
            if (Encode_index(Decode_index(reg)) != hex) QFAIL(qPrintable("INDEX " + Q(hex)));
        }
    }

    void every_weight_survives_every_division() {
        // Every division code from 0 to Division_codes - 1 is tried with all 65536 counts,
        // checking that the weight text written back with the same scaling gives the same count.
        for (int code = 0; code < Division_codes; ++code) {
            const Scaling scaling = Division_scaling(code);
            for (int reg = 0; reg <= 0xFFFF; ++reg) {
                const std::string hex = Hex4(reg);
                if (Encode_weight(Decode_weight(reg, scaling), scaling) != hex)
                    QFAIL(qPrintable(QString("code %1 reg %2").arg(code).arg(Q(hex))));
            }
        }
    }

    // The top bit of either word and the all-ones row check that the 32-bit value stays unsigned
    // through text and back.
    void u32_survives_read_and_write_data() {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("100000") << 0x0001 << 0x86A0;
        QTest::newRow("low top bit") << 0x0000 << 0x8000;
        QTest::newRow("high top bit") << 0x8000 << 0x0001;
        QTest::newRow("all bits") << 0xFFFF << 0xFFFF;
    }
    void u32_survives_read_and_write() {
        QFETCH(int, high);
        QFETCH(int, low);
        const U32_words words = Encode_u32(Decode_u32(high, low));
        QCOMPARE(Q(words.high), Q(Hex4(high)));
        QCOMPARE(Q(words.low), Q(Hex4(low)));
    }
};

QTEST_APPLESS_MAIN(Test_encodings)
#include "test_encodings.moc"
