// Reading a setup file: each line's value, the list index a value selects, the code page,
// and files that editors, other systems or accidents produce.
#include <QTest>

#include <climits>

#include "bytes.h"
#include "files/setup_file.h"

using namespace rz;
using rz::test::Bytes;
using rz::test::View;

namespace {

// Turns each std::string value read from the file into a QByteArray, in order, so the result can
// be compared with a table's QList<QByteArray> column in one QCOMPARE.
QList<QByteArray> Values_of(const Setup_file_contents& contents) {
    QList<QByteArray> values;
    for (const std::string& value : contents.values)
        values << Bytes(value);
    return values;
}

QByteArray Numbered_lines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "Line " + QByteArray::number(i) + " = \t" + QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

// Each *_data slot fills a table, and QtTest runs the slot of the same name without _data once per
// row, with QFETCH reading that row's columns.
class Test_setup_file_reading : public QObject {
    Q_OBJECT
private slots:
    void value_of_line_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("value");
        // The value is what follows the last TAB, kept with its own leading and trailing blanks. A
        // line with no TAB gives the whole line with only its leading blanks removed.
        QTest::newRow("label, connector, TAB, value")
            << QByteArray("Setpoint 1 value  = \t   150") << QByteArray("   150");
        QTest::newRow("value's trailing blanks kept")
            << QByteArray("Label = \t150  ") << QByteArray("150  ");
        QTest::newRow("no TAB: the whole line after its blanks")
            << QByteArray("   12 and more") << QByteArray("12 and more");
        QTest::newRow("after the last of several TABs") << QByteArray("a\tb\tc") << QByteArray("c");
        QTest::newRow("TAB last: empty") << QByteArray("Label = \t") << QByteArray();
        QTest::newRow("TAB first") << QByteArray("\t7") << QByteArray("7");
        // Only the blanks after the TAB survive: "  \t 7" gives " 7", so blanks before the TAB
        // belong to the label.
        QTest::newRow("blanks, TAB, blank") << QByteArray("  \t 7") << QByteArray(" 7");
        QTest::newRow("empty line") << QByteArray() << QByteArray();
        QTest::newRow("blanks only") << QByteArray("    ") << QByteArray();
        // The comma is applied before the TAB is looked for. "Label, more = \t5" is cut to
        // "Label", which has no TAB and so is returned whole.
        QTest::newRow("comma ends the value") << QByteArray("Label = \t12,34") << QByteArray("12");
        QTest::newRow("comma before the TAB ends the item")
            << QByteArray("Label, more = \t5") << QByteArray("Label");
        // Only the value is returned, converted from Windows-1252: 0xE0 becomes à (C3 A0) and 0x80
        // becomes the euro sign (E2 82 AC).
        QTest::newRow("Windows-1252 value comes back as UTF-8")
            << QByteArray("Sensibilit\xE0 = \t\xE0\x80") << QByteArray("\xC3\xA0\xE2\x82\xAC");
    }
    void value_of_line() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, value);
        QCOMPARE(Bytes(Value_of_line(View(line))), value);
    }

    void list_index_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("index");
        // A value is read as a decimal number and rounded half to even, so 2.5 gives 2, 3.5 gives
        // 4 and -2.5 gives -2. Anything past the half rounds away from zero.
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("14") << QByteArray("14") << 14;
        QTest::newRow("-1 is no selection") << QByteArray("-1") << -1;
        QTest::newRow("+3") << QByteArray("+3") << 3;
        QTest::newRow("007") << QByteArray("007") << 7;
        QTest::newRow("leading blanks") << QByteArray("   7") << 7;
        QTest::newRow("leading TAB") << QByteArray("\t7") << 7;
        QTest::newRow("2.5 to even 2") << QByteArray("2.5") << 2;
        QTest::newRow("3.5 to even 4") << QByteArray("3.5") << 4;
        QTest::newRow("0.5 to 0") << QByteArray("0.5") << 0;
        QTest::newRow("1.5 to 2") << QByteArray("1.5") << 2;
        QTest::newRow("-0.5 to 0") << QByteArray("-0.5") << 0;
        QTest::newRow("-1.5 to -2") << QByteArray("-1.5") << -2;
        QTest::newRow("-2.5 to -2") << QByteArray("-2.5") << -2;
        // The half is judged on the number's value, not on its text: trailing zeros leave 2.500000
        // a tie, while 2.5000001 gives 3.
        QTest::newRow("2.500000 is still a half") << QByteArray("2.500000") << 2;
        QTest::newRow("2.5000001 is past it") << QByteArray("2.5000001") << 3;
        QTest::newRow("2.4999999 is short of it") << QByteArray("2.4999999") << 2;
        QTest::newRow("2.51") << QByteArray("2.51") << 3;
        QTest::newRow(".5") << QByteArray(".5") << 0;
        QTest::newRow(".51") << QByteArray(".51") << 1;
        QTest::newRow("-.6") << QByteArray("-.6") << -1;
        QTest::newRow("5.") << QByteArray("5.") << 5;
        // Reading stops at the first character that cannot continue the number. "1.5.9" is
        // therefore read as 1.5, a tie that goes to even 2.
        QTest::newRow("text after the number") << QByteArray("3abc") << 3;
        QTest::newRow("blank inside ends it") << QByteArray("3 4") << 3;
        QTest::newRow("a comma is no decimal point") << QByteArray("2,9") << 2;
        QTest::newRow("second point ends it") << QByteArray("1.5.9") << 2;
        // Text with no digits before the first stop gives 0. This includes a sign followed by a
        // blank, as in "- 5".
        QTest::newRow("no number") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("blanks only") << QByteArray("   ") << 0;
        QTest::newRow("sign alone") << QByteArray("-") << 0;
        QTest::newRow("point alone") << QByteArray(".") << 0;
        QTest::newRow("sign and blank") << QByteArray("- 5") << 0;
        // An exponent belongs to the number when digits follow the E.
        QTest::newRow("1E2") << QByteArray("1E2") << 100;
        QTest::newRow("1e2") << QByteArray("1e2") << 100;
        QTest::newRow("2.5e1") << QByteArray("2.5e1") << 25;
        // The exponent is applied before rounding: 25E-1 is 2.5 and goes to even 2, while 35E-1 is
        // 3.5 and goes to 4.
        QTest::newRow("25E-1 is a half") << QByteArray("25E-1") << 2;
        QTest::newRow("35E-1 is a half") << QByteArray("35E-1") << 4;
        QTest::newRow("1E+1") << QByteArray("1E+1") << 10;
        // An E that no digit follows is left out of the number, so "2E", "2E+" and "2Ex" all read
        // as 2.
        QTest::newRow("E without digits") << QByteArray("2E") << 2;
        QTest::newRow("E and sign without digits") << QByteArray("2E+") << 2;
        QTest::newRow("E and a letter") << QByteArray("2Ex") << 2;
        QTest::newRow("E before any digit") << QByteArray("E5") << 0;
        // 1e-400 is far below any representable value and reads as 0.
        QTest::newRow("tiny exponent") << QByteArray("1e-400") << 0;
        // Values outside int saturate at INT_MAX or INT_MIN. "2147483647.5" would round to
        // 2147483648, one past INT_MAX, so it is held at INT_MAX.
        QTest::newRow("int max") << QByteArray("2147483647") << INT_MAX;
        QTest::newRow("int min") << QByteArray("-2147483648") << INT_MIN;
        QTest::newRow("past int max") << QByteArray("2147483648") << INT_MAX;
        QTest::newRow("past int min") << QByteArray("-2147483649") << INT_MIN;
        // 2147483646.5 is a tie that rounds to the even 2147483646, the one just below INT_MAX.
        QTest::newRow("half below int max") << QByteArray("2147483646.5") << 2147483646;
        QTest::newRow("rounding up past int max") << QByteArray("2147483647.5") << INT_MAX;
        QTest::newRow("thirty digits") << QByteArray("123456789012345678901234567890") << INT_MAX;
        QTest::newRow("huge exponent") << QByteArray("1e400") << INT_MAX;
        QTest::newRow("negative huge exponent") << QByteArray("-1e400") << INT_MIN;
        // An exponent with more digits than 64 bits can hold still saturates at INT_MAX.
        QTest::newRow("exponent past 64 bits")
            << QByteArray("1e99999999999999999999999") << INT_MAX;
        // Here 40 zeros after the point are cancelled by e41, leaving 3, so the exponent is
        // combined with the digits' position before anything underflows.
        QTest::newRow("exponent back to a small number")
            << QByteArray("0.00000000000000000000000000000000000000003e41") << 3;
        QTest::newRow("long run of leading zeros")
            << QByteArray("00000000000000000000000000000000000000000004") << 4;
    }
    void list_index() {
        QFETCH(QByteArray, value);
        QFETCH(int, index);
        QCOMPARE(List_index_of(View(value)), index);
    }

    void windows_1252_both_ways_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bytes");
        // Each row is checked in both directions. ASCII bytes stay as they are, and the bytes 0x80
        // to 0x9F take the code page's own characters, for example 0x92 becoming U+2019.
        QTest::newRow("ASCII") << QByteArray("Capac = \t  100") << QByteArray("Capac = \t  100");
        QTest::newRow("à") << QByteArray("\xC3\xA0") << QByteArray("\xE0");
        QTest::newRow("è") << QByteArray("\xC3\xA8") << QByteArray("\xE8");
        QTest::newRow("ÿ") << QByteArray("\xC3\xBF") << QByteArray("\xFF");
        QTest::newRow("no-break space") << QByteArray("\xC2\xA0") << QByteArray("\xA0");
        QTest::newRow("euro") << QByteArray("\xE2\x82\xAC") << QByteArray("\x80");
        QTest::newRow("right quote") << QByteArray("\xE2\x80\x99") << QByteArray("\x92");
        QTest::newRow("Y with diaeresis") << QByteArray("\xC5\xB8") << QByteArray("\x9F");
        // 0x81 has no character in Windows-1252 but still maps to U+0081 (C2 81) and back, so it
        // is not lost.
        QTest::newRow("byte the code page leaves out")
            << QByteArray("\xC2\x81") << QByteArray("\x81");
    }
    void windows_1252_both_ways() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Bytes(To_windows_1252(View(utf8))), bytes);
        QCOMPARE(Bytes(From_windows_1252(View(bytes))), utf8);
    }

    void characters_outside_the_code_page_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bytes");
        // Each character the code page cannot hold becomes one '?', however many bytes it takes:
        // the four-byte emoji gives a single '?'.
        QTest::newRow("A with macron") << QByteArray("A\xC4\x80"
                                                     "B")
                                       << QByteArray("A?B");
        QTest::newRow("emoji is one character") << QByteArray("\xF0\x9F\x98\x80"
                                                              "1")
                                                << QByteArray("?1");
        // U+0080 gives '?' rather than 0x80, because in this code page 0x80 stands for the euro.
        QTest::newRow("U+0080 is not the euro") << QByteArray("\xC2\x80") << QByteArray("?");
        QTest::newRow("cut sequence") << QByteArray("1\xC3") << QByteArray("1?");
        QTest::newRow("lone continuation byte") << QByteArray("\xA0"
                                                              "5")
                                                << QByteArray("?5");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
    }
    void characters_outside_the_code_page() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Bytes(To_windows_1252(View(utf8))), bytes);
    }

    // A value read and saved again gives the bytes of the file back, whatever they were.
    void every_byte_survives_reading_and_saving() {
        // This covers all 256 byte values. The round trip holds only because the bytes the code
        // page leaves out, such as 0x81, map to characters instead of '?'.
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all += static_cast<char>(byte);
        const std::string utf8 = From_windows_1252(View(all));
        QCOMPARE(Bytes(To_windows_1252(utf8)), all);
    }

    void read_file_data() {
        // not_text_line is the 1-based number of the first line holding a byte that is not text,
        // or 0 if there is none. Whenever it is not 0, values is empty.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("not_text_line");
        QTest::addColumn<QList<QByteArray>>("values");
        using L = QList<QByteArray>;
        QTest::newRow("empty file") << QByteArray() << 0 << L{};
        // CR LF, a lone LF and a lone CR each end a line. A run of CRs before an LF counts as one
        // line end, but CRs not followed by an LF each end a line, so "\r\r" followed by text adds
        // an empty value.
        QTest::newRow("ends early")
            << QByteArray("a = \t1\r\nb = \t2\r\nc = \t3\r\n") << 0 << L{"1", "2", "3"};
        QTest::newRow("last line without line end")
            << QByteArray("a\t1\r\nb\t2") << 0 << L{"1", "2"};
        QTest::newRow("LF only") << QByteArray("a\t1\nb\t2\n") << 0 << L{"1", "2"};
        QTest::newRow("CR only") << QByteArray("a\t1\rb\t2\r") << 0 << L{"1", "2"};
        QTest::newRow("mixed line ends")
            << QByteArray("a\t1\r\nb\t2\nc\t3\rd\t4") << 0 << L{"1", "2", "3", "4"};
        QTest::newRow("blank line is an empty value")
            << QByteArray("a\t1\r\n\r\nb\t2\r\n") << 0 << L{"1", "", "2"};
        QTest::newRow("CR CR LF is one line end")
            << QByteArray("a\t1\r\r\nb\t2\r\r\n") << 0 << L{"1", "2"};
        QTest::newRow("any run of CRs before LF is one line end")
            << QByteArray("a\t1\r\r\r\nb\t2") << 0 << L{"1", "2"};
        QTest::newRow("CR CR before text is two line ends")
            << QByteArray("a\t1\r\rb\t2") << 0 << L{"1", "", "2"};
        QTest::newRow("CR CR LF after a blank line keeps it")
            << QByteArray("a\t1\r\n\r\r\nb\t2") << 0 << L{"1", "", "2"};
        QTest::newRow("LF CR is two line ends")
            << QByteArray("a\t1\n\rb\t2") << 0 << L{"1", "", "2"};
        QTest::newRow("comma drops the rest of its line only")
            << QByteArray("a\t1,2\r\nb\t3\r\n") << 0 << L{"1", "3"};
        // The UTF-8 byte order mark is not removed. It is harmless only while it sits in a label
        // before the TAB. Without a TAB, its bytes EF BB BF are read as Windows-1252 text and come
        // back as C3 AF C2 BB C2 BF.
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                             "a\t1\r\nb\t2\r\n")
                                               << 0 << L{"1", "2"};
        QTest::newRow("byte order mark before a line without TAB")
            << QByteArray("\xEF\xBB\xBF"
                          "5\r\n")
            << 0
            << L{QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF"
                            "5")};
        QTest::newRow("UTF-8 labels")
            << QByteArray("Sensibilit\xC3\xA0 = \t 2.0000\r\n") << 0 << L{" 2.0000"};
        // 0x1A is accepted at the end, alone or repeated, with or without a line end before it. If
        // a line follows it, that line is reported as not text.
        QTest::newRow("end-of-file mark after the last line end")
            << QByteArray("a\t1\r\nb\t2\r\n\x1A") << 0 << L{"1", "2"};
        QTest::newRow("end-of-file mark right after the last value")
            << QByteArray("a\t1\r\nb\t2\x1A") << 0 << L{"1", "2"};
        QTest::newRow("end-of-file marks padding the file")
            << QByteArray("a\t1\r\n\x1A\x1A\x1A") << 0 << L{"1"};
        QTest::newRow("end-of-file mark alone") << QByteArray("\x1A") << 0 << L{};
        QTest::newRow("end-of-file mark with a line after it")
            << QByteArray("a\t1\r\n\x1A\r\nb\t2") << 2 << L{};
        // The length is passed explicitly because the literal holds a NUL, where the const char*
        // constructor would stop.
        QTest::newRow("NUL in line 2") << QByteArray("a\t1\r\nb\t2\0\r\n", 12) << 2 << L{};
        QTest::newRow("UTF-16") << QByteArray("a\0\t\0"
                                              "1\0",
                                              6)
                                << 1 << L{};
        // ESC, DEL and form feed make a line not text even when they are in its label. TAB, CR and
        // LF are the control bytes the table accepts.
        QTest::newRow("escape") << QByteArray("a\t1\x1B\r\n") << 1 << L{};
        QTest::newRow("delete in line 3") << QByteArray("a\t1\r\nb\t2\nc\t\x7F\r\n") << 3 << L{};
        QTest::newRow("form feed in a label") << QByteArray("a\x0C = \t1\r\n") << 1 << L{};
    }
    void read_file() {
        QFETCH(QByteArray, file);
        QFETCH(int, not_text_line);
        QFETCH(QList<QByteArray>, values);
        const Setup_file_contents contents = Read_setup_file(View(file));
        QCOMPARE(contents.not_text_line, not_text_line);
        QCOMPARE(Values_of(contents), values);
    }

    // 39 lines are read and judged; whatever follows them is not the setup's.
    void whole_files_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("not_text_line");
        const QByteArray lines = Numbered_lines(Setup_file_line_count);
        // Lines past the counted ones are not read: 45 lines still give exactly
        // Setup_file_line_count values.
        QTest::newRow("45 lines") << Numbered_lines(45) << 0;
        QByteArray converted_twice = lines;
        // Every CR LF becomes CR CR LF, and each line still ends only once.
        converted_twice.replace("\r\n", "\r\r\n");
        QTest::newRow("CR CR LF throughout") << converted_twice << 0;
        QTest::newRow("end-of-file mark") << lines + "\x1A" << 0;
        // Control bytes, NUL among them (hence the explicit length 8), are not judged once the
        // counted lines are done, so not_text_line stays 0.
        QTest::newRow("control bytes after line 39")
            << lines + QByteArray("\0\x01\x02\xFF\x1B\r\n\x1A", 8) << 0;
        // Here the last counted line holds an ESC, so not_text_line equals Setup_file_line_count.
        QByteArray escape_in_39 = Numbered_lines(Setup_file_line_count - 1) + "x\t\x1B\r\n";
        QTest::newRow("control byte in line 39") << escape_in_39 << Setup_file_line_count;
    }
    void whole_files() {
        QFETCH(QByteArray, file);
        QFETCH(int, not_text_line);
        const Setup_file_contents contents = Read_setup_file(View(file));
        QCOMPARE(contents.not_text_line, not_text_line);
        // A file that is not text yields no values, so there is nothing further to check.
        if (not_text_line != 0) {
            QVERIFY(contents.values.empty());
            return;
        }
        QCOMPARE(contents.values.size(), std::size_t(Setup_file_line_count));
        // Each value must be its own line number in decimal, matching what Numbered_lines wrote.
        for (int line = 1; line <= Setup_file_line_count; ++line)
            QCOMPARE(contents.values[std::size_t(line - 1)], std::to_string(line));
    }
};

// This main runs the tests on a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(Test_setup_file_reading)
#include "test_setup_file_reading.moc"
