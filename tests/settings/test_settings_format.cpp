// prog.ini and Strum.ini as text: how the old program read each line, and what we write.
#include <QTest>

#include "settings/settings_format.h"

using namespace rz;

namespace {

// The six lines of an installed prog.ini, in file order. Tests build files from them and swap one
// line per case. Values are taken by position, not by label: a first line labelled "Tempo monitor"
// still gives the monitor time-out.
const char* const L1 = "Monitor Timeout (ms) = 250";
const char* const L2 = "Setup Timeout (ms) = 400";
const char* const L3 = "Bus Delay (ms) = 20";
const char* const L4 = "COMM Number = 2";
const char* const L5 = "Language Type (0=Italian 1=English) = 0";
const char* const L6 = "Language (0=Italian 1=English) = 1";

// Every line gets the end marker, the last one included. A file whose last line has no end is
// therefore built by appending that line separately. The default CR LF matches the installed file.
QByteArray Lines(std::initializer_list<const char*> lines, const char* end = "\r\n") {
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + end;
    return text;
}

// Walks every Prog_value from 0 up to Prog_values in enum order and joins the defaulted ones with
// bare commas. The expected strings must follow that order, e.g.
// "Com_number,Language_type,Language_flag".
QString Defaulted_names(const Prog_ini_read& read) {
    QStringList names;
    for (int i = 0; i < Prog_values; ++i)
        if (read.was_defaulted(static_cast<Prog_value>(i)))
            names << Prog_value_name(static_cast<Prog_value>(i));
    return names.join(',');
}

// Wraps the bytes without copying, so the view is good only while the QByteArray lives. The length
// comes from size(), so embedded NUL bytes stay inside the view.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), size_t(bytes.size())};
}

// The same line count times, each ended by CR LF. With 32 and " 0" this is exactly what
// Format_strum_ini writes when no address is enabled.
QByteArray Strum_lines(int count, const char* line) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(line) + "\r\n";
    return text;
}

// Turns the 0-based array into 1-based bus addresses: entries 0, 4 and 31 give {1, 5, 32}.
QList<int> Enabled_list(const Enabled_addresses& enabled) {
    QList<int> list;
    for (int i = 0; i < Bus_size; ++i)
        if (enabled[i]) list << i + 1;
    return list;
}

} // namespace

// Needed so Language can be a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(rz::Language)

class Test_settings_format : public QObject {
    Q_OBJECT
private slots:
    void prog_values_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("monitor");
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("com");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("defaulted");

        // Every value defaulted, in enum order; expected whenever no line of the file is usable.
        const QString all = "Monitor_timeout,Setup_timeout,Bus_delay,Com_number,Language_type,"
                            "Language_flag";
        QTest::newRow("installed file")
            << Lines({L1, L2, L3, L4, L5, L6}) << 250 << 400 << 20 << 2 << 0 << 1 << "";
        QTest::newRow("LF line ends")
            << Lines({L1, L2, L3, L4, L5, L6}, "\n") << 250 << 400 << 20 << 2 << 0 << 1 << "";
        // A CR LF file converted to CR LF once more: the CRs before an LF are one line end.
        QTest::newRow("CR CR LF line ends")
            << Lines({L1, L2, L3, L4, L5, L6}, "\r\r\n") << 250 << 400 << 20 << 2 << 0 << 1 << "";
        QTest::newRow("a run of CRs before the LF")
            << Lines({L1, L2, L3, L4, L5, L6}, "\r\r\r\n") << 250 << 400 << 20 << 2 << 0 << 1
            << "";
        QTest::newRow("last line without line end")
            << Lines({L1, L2, L3, L4, L5}) + L6 << 250 << 400 << 20 << 2 << 0 << 1 << "";
        QTest::newRow("= 500") << Lines({"Monitor Timeout (ms) = 500", L2, L3, L4, L5, L6}) << 500
                               << 400 << 20 << 2 << 0 << 1 << "";
        // The character right after "=" is skipped as if it were the usual space. "=500" therefore
        // reads "00", which is 0; a pause may be 0, so it is not marked defaulted.
        QTest::newRow("=500 skips the 5") << Lines({L1, L2, "Bus Delay (ms) =500", L4, L5, L6})
                                          << 250 << 400 << 0 << 2 << 0 << 1 << "";
        // With the first character skipped, "=1500" reads as 500.
        QTest::newRow("=1500 gives 500")
            << Lines({"Monitor Timeout (ms) =1500", L2, L3, L4, L5, L6}) << 500 << 400 << 20 << 2
            << 0 << 1 << "";
        // Here the skip leaves 0. A time-out of 0 is not usable, so the default 300 is taken and
        // the value is marked defaulted.
        QTest::newRow("=500 on a time-out reads 0, so the default")
            << Lines({"Monitor Timeout (ms) =500", L2, L3, L4, L5, L6}) << 300 << 400 << 20 << 2
            << 0 << 1 << "Monitor_timeout";
        QTest::newRow("zero time-out") << Lines({L1, "Setup Timeout (ms) = 0", L3, L4, L5, L6})
                                       << 250 << 300 << 20 << 2 << 0 << 1 << "Setup_timeout";
        QTest::newRow("negative time-out")
            << Lines({"Monitor Timeout (ms) = -20", L2, L3, L4, L5, L6}) << 300 << 400 << 20 << 2
            << 0 << 1 << "Monitor_timeout";
        // A negative pause falls back to 0 and is marked defaulted, unlike a pause that reads 0.
        QTest::newRow("negative pause") << Lines({L1, L2, "Bus Delay (ms) = -5", L4, L5, L6}) << 250
                                        << 400 << 0 << 2 << 0 << 1 << "Bus_delay";
        // 99999 is clamped to 32767, the 16-bit maximum, and is not marked defaulted.
        QTest::newRow("time-out past 16 bits")
            << Lines({L1, "Setup Timeout (ms) = 99999", L3, L4, L5, L6}) << 250 << 32767 << 20 << 2
            << 0 << 1 << "";
        // Spaces between digits are passed over, so "1 000" reads 1000.
        QTest::newRow("spaces inside the number")
            << Lines({"Monitor Timeout (ms) = 1 000", L2, L3, L4, L5, L6}) << 1000 << 400 << 20 << 2
            << 0 << 1 << "";
        QTest::newRow("number stops at a letter")
            << Lines({"Monitor Timeout (ms) = 250ms", L2, L3, L4, L5, L6}) << 250 << 400 << 20 << 2
            << 0 << 1 << "";
        // Only the text after the first "=" is read. Here that is "none) = 50", which has no
        // leading digits, so the pause is 0.
        QTest::newRow("the first = decides")
            << Lines({L1, L2, "Bus Delay (0=none) = 50", L4, L5, L6}) << 250 << 400 << 0 << 2 << 0
            << 1 << "";
        QTest::newRow("line 1 without =") << Lines({"Monitor Timeout 250", L2, L3, L4, L5, L6})
                                          << 300 << 400 << 20 << 2 << 0 << 1 << "Monitor_timeout";
        QTest::newRow("port 3") << Lines({L1, L2, L3, "COMM Number = 3", L5, L6}) << 250 << 400
                                << 20 << 3 << 0 << 1 << "";
        // These rows agree with the port being the last digit of its field: the field ends at a
        // comma, a quote or the line end, and trailing spaces are dropped. So "13" gives 3 and
        // "5,6" gives 5.
        QTest::newRow("port 13 is port 3") << Lines({L1, L2, L3, "COMM Number = 13", L5, L6}) << 250
                                           << 400 << 20 << 3 << 0 << 1 << "";
        QTest::newRow("spaces after the digit")
            << Lines({L1, L2, L3, "  COMM Number = 4   ", L5, L6}) << 250 << 400 << 20 << 4 << 0
            << 1 << "";
        QTest::newRow("comma ends the field") << Lines({L1, L2, L3, "COMM Number = 5,6", L5, L6})
                                              << 250 << 400 << 20 << 5 << 0 << 1 << "";
        QTest::newRow("quote ends the field") << Lines({L1, L2, L3, "COMM Number = 5\"6\"", L5, L6})
                                              << 250 << 400 << 20 << 5 << 0 << 1 << "";
        // A port that is not a digit, or an empty line, gives port 1 and is marked defaulted.
        QTest::newRow("port not a digit") << Lines({L1, L2, L3, "COMM Number = x", L5, L6}) << 250
                                          << 400 << 20 << 1 << 0 << 1 << "Com_number";
        QTest::newRow("port line empty")
            << Lines({L1, L2, L3, "", L5, L6}) << 250 << 400 << 20 << 1 << 0 << 1 << "Com_number";
        QTest::newRow("language type 1")
            << Lines({L1, L2, L3, L4, "Language Type (0=Italian 1=English) = 1", L6}) << 250 << 400
            << 20 << 2 << 1 << 1 << "";
        QTest::newRow("three lines only") << Lines({L1, L2, L3}) << 250 << 400 << 20 << 1 << 0 << 0
                                          << "Com_number,Language_type,Language_flag";
        QTest::newRow("empty file") << QByteArray() << 300 << 300 << 0 << 1 << 0 << 0 << all;
        // The length of 20 is given explicitly so the leading NUL does not cut the array short.
        // The garbage has line ends, but no line holds a usable value.
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe\x01\n\x7f\x80\r\n\x1b[2J\n\xff\n\x00\n\x01\x02", 20) << 300
            << 300 << 0 << 1 << 0 << 0 << all;
    }
    void prog_values() {
        QFETCH(QByteArray, text);
        QFETCH(int, monitor);
        QFETCH(int, setup);
        QFETCH(int, delay);
        QFETCH(int, com);
        QFETCH(int, type);
        QFETCH(int, flag);
        QFETCH(QString, defaulted);
        // The result carries both the settings and, for each value, whether the file supplied it
        // or a default was used.
        const Prog_ini_read read = Parse_prog_ini(View(text));
        const Prog_settings& s = read.settings;
        QCOMPARE(s.Monitor_timeout, monitor);
        QCOMPARE(s.Setup_timeout, setup);
        QCOMPARE(s.Bus_delay, delay);
        QCOMPARE(s.Com_number, com);
        QCOMPARE(s.Language_type, type);
        QCOMPARE(s.Language_flag, flag);
        QCOMPARE(Defaulted_names(read), defaulted);
    }

    void language_choice_data() {
        QTest::addColumn<QByteArray>("line6");
        QTest::addColumn<Language>("language");
        // The rows agree with English being chosen only when the value ends in the digit 1: 1 and
        // 11 give English, while 0, 2 and 10 give Italian.
        QTest::newRow("ends in 1")
            << QByteArray("Language (0=Italian 1=English) = 1") << Language::English;
        QTest::newRow("ends in 0")
            << QByteArray("Language (0=Italian 1=English) = 0") << Language::Italian;
        QTest::newRow("ends in 2")
            << QByteArray("Language (0=Italian 1=English) = 2") << Language::Italian;
        QTest::newRow("ends in 11")
            << QByteArray("Language (0=Italian 1=English) = 11") << Language::English;
        QTest::newRow("ends in 10")
            << QByteArray("Language (0=Italian 1=English) = 10") << Language::Italian;
    }
    void language_choice() {
        QFETCH(QByteArray, line6);
        QFETCH(Language, language);
        // line6 outlives this call, so passing its constData into Lines is enough.
        const QByteArray text = Lines({L1, L2, L3, L4, L5, line6.constData()});
        QCOMPARE(Parse_prog_ini(View(text)).settings.language(), language);
    }

    // Whatever the user wrote in lines 1 to 3 survives a change made in the options dialogs.
    void rewrite_keeps_lines_1_to_3() {
        const QByteArray text = Lines({"Tempo monitor=  250", "   Setup   =  400  ", "Pausa = 0",
                                       "COMM Number = 2", "Language Type (0=Italian 1=English) = 1",
                                       "Language (0=Italian 1=English) = 0"});
        Prog_settings settings = Parse_prog_ini(View(text)).settings;
        QCOMPARE(settings.Monitor_timeout, 250);
        QCOMPARE(settings.Setup_timeout, 400);
        settings.Com_number = 4;
        settings.Language_flag = 1;
        QCOMPARE(QByteArray::fromStdString(Format_prog_ini(settings)),
                 QByteArray("Tempo monitor=  250\r\n"
                            "Setup   =  400\r\n"
                            "Pausa = 0\r\n"
                            "COMM Number = 4\r\n"
                            "Language Type (0=Italian 1=English) = 1\r\n"
                            "Language (0=Italian 1=English) = 1\r\n"));
    }

    // Set from the serial-port dialog: a changed number gets its line anew after the line's
    // own "=", an unchanged one keeps the line as the user wrote it.
    void line_numbers_set_from_the_dialog() {
        const QByteArray text = Lines(
            {"Tempo monitor=  250", "   Setup   =  400  ", "Monitor Timeout (ms) = 0", L4, L5, L6});
        Prog_settings settings = Parse_prog_ini(View(text)).settings;
        QCOMPARE(settings.Bus_delay, 0);
        Set_line_numbers(settings, 500, 400, 20);
        QCOMPARE(settings.Monitor_timeout, 500);
        QCOMPARE(settings.Bus_delay, 20);
        QCOMPARE(settings.Ini_lines[0], std::string("Tempo monitor= 500"));
        QCOMPARE(settings.Ini_lines[1], std::string("Setup   =  400"));
        QCOMPARE(settings.Ini_lines[2], std::string("Monitor Timeout (ms) = 20"));
        // Parsing the formatted text again proves that the rebuilt lines read back as the values
        // that were set.
        const Prog_settings again = Parse_prog_ini(Format_prog_ini(settings)).settings;
        QCOMPARE(again.Monitor_timeout, 500);
        QCOMPARE(again.Setup_timeout, 400);
        QCOMPARE(again.Bus_delay, 20);
    }

    // A line without "=" was replaced by the default one; a number set for it takes the
    // default line's label.
    void line_number_set_where_the_line_was_garbage() {
        const QByteArray text = Lines({L1, "garbage", L3, L4, L5, L6});
        Prog_settings settings = Parse_prog_ini(View(text)).settings;
        Set_line_numbers(settings, settings.Monitor_timeout, 800, settings.Bus_delay);
        QCOMPARE(settings.Ini_lines[0], std::string(L1));
        QCOMPARE(settings.Ini_lines[1], std::string("Setup Timeout (ms) = 800"));
    }

    void unusable_time_out_line_is_kept() {
        // A time-out of 0 makes the value default to 300, but the text of the line stays as
        // written. A later rewrite that does not set the value leaves it alone.
        const QByteArray text = Lines({"Monitor Timeout (ms) = 0", L2, L3, L4, L5, L6});
        const Prog_settings settings = Parse_prog_ini(View(text)).settings;
        QCOMPARE(settings.Monitor_timeout, 300);
        QCOMPARE(settings.Ini_lines[0], std::string("Monitor Timeout (ms) = 0"));
    }

    void line_without_equals_is_replaced() {
        const QByteArray text = Lines({L1, "garbage", L3, L4, L5, L6});
        const Prog_settings settings = Parse_prog_ini(View(text)).settings;
        QCOMPARE(settings.Ini_lines[0], std::string(L1));
        QCOMPARE(settings.Ini_lines[1], Prog_settings{}.Ini_lines[1]);
    }

    void default_file() {
        // The defaults are 300, 300, 0, 1, 0 and 0, each line ended by CR LF.
        QCOMPARE(QByteArray::fromStdString(Format_prog_ini(Prog_settings{})),
                 QByteArray("Monitor Timeout (ms) = 300\r\n"
                            "Setup Timeout (ms) = 300\r\n"
                            "Bus Delay (ms) = 0\r\n"
                            "COMM Number = 1\r\n"
                            "Language Type (0=Italian 1=English) = 0\r\n"
                            "Language (0=Italian 1=English) = 0\r\n"));
    }

    // A line break smuggled into an entry would shift the port and language lines.
    void entry_with_line_break_stays_one_line() {
        Prog_settings settings;
        settings.Ini_lines[0] = "Monitor Timeout (ms) = 250\nCOMM Number = 9";
        settings.Com_number = 3;
        // After formatting and parsing again, the entry keeps only the text before its line break.
        // The port stays 3 rather than the 9 hidden after the break.
        const Prog_ini_read read = Parse_prog_ini(Format_prog_ini(settings));
        QCOMPARE(read.settings.Monitor_timeout, 250);
        QCOMPARE(read.settings.Com_number, 3);
        QCOMPARE(read.settings.Ini_lines[0], std::string("Monitor Timeout (ms) = 250"));
    }

    // Strum.ini holds one line per bus address, 1 to 32. A line enables its address when its value
    // reads as 1.
    void strum_read_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("enabled");
        QTest::newRow("address 1") << " 1\r\n" + Strum_lines(31, " 0") << QList<int>{1};
        QTest::newRow("address 32") << Strum_lines(31, " 0") + " 1\r\n" << QList<int>{32};
        QTest::newRow("all 32") << Strum_lines(32, " 1") << [] {
            QList<int> all;
            for (int a = 1; a <= Bus_size; ++a)
                all << a;
            return all;
        }();
        // An empty line still takes its address's place and leaves that address disabled.
        QTest::newRow("empty line disables") << QByteArray("\r\n 1\r\n") << QList<int>{2};
        QTest::newRow("short file, no last line end")
            << QByteArray(" 1\r\n 0\r\n 1") << QList<int>{1, 3};
        QTest::newRow("LF line ends, no space") << QByteArray("1\n0\n1\n") << QList<int>{1, 3};
        // Only " 1.0" and " 1,0" enable their addresses; the comma appears to end the field. "2",
        // "-1", "0.5", "11" and "x1" do not.
        QTest::newRow("only exactly 1 counts")
            << QByteArray(" 2\r\n-1\r\n 0.5\r\n 1.0\r\n 11\r\n 1,0\r\nx1\r\n") << QList<int>{4, 6};
        QTest::newRow("empty file") << QByteArray() << QList<int>{};
        QTest::newRow("binary garbage")
            << QByteArray("\x00\x01\xff\n\x80\x81\r\n\x1b", 9) << QList<int>{};
        // A 33rd line has no address to map to, so its value is ignored.
        QTest::newRow("lines past 32 ignored") << Strum_lines(32, " 0") + " 1\r\n" << QList<int>{};
    }
    void strum_read() {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, enabled);
        QCOMPARE(Enabled_list(Parse_strum_ini(View(text))), enabled);
    }

    void strum_nothing_ticked() {
        QCOMPARE(QByteArray::fromStdString(Format_strum_ini(Enabled_addresses{})),
                 Strum_lines(32, " 0"));
    }

    void strum_round_trip() {
        Enabled_addresses enabled{};
        // Each address is written as " 1" or " 0" with CR LF. The first, second, 31st and 32nd
        // lines are checked directly, then the whole text is parsed again.
        enabled[0] = enabled[4] = enabled[31] = true;
        const std::string text = Format_strum_ini(enabled);
        QVERIFY(text.starts_with(" 1\r\n 0\r\n"));
        QVERIFY(text.ends_with(" 0\r\n 1\r\n"));
        QCOMPARE(Enabled_list(Parse_strum_ini(text)), (QList<int>{1, 5, 32}));
    }
};

// The test builds no application object, since parsing and formatting need no event loop.
QTEST_APPLESS_MAIN(Test_settings_format)
#include "test_settings_format.moc"
