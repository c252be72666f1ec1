// The two readings of a field's value, what a key or a paste puts into a field, and why a
// field cannot be left. What the window does with them (focus kept, keys swallowed) is
// tested on the window itself.
#include <QTest>

#include <map>

#include "core/entry_rules.h"

using namespace rz;

// Registering the enums as metatypes lets them be table columns and QFETCH values.
Q_DECLARE_METATYPE(rz::Key_class)
Q_DECLARE_METATYPE(rz::Entry_fault)

namespace {

// "Capac=50000;Set1=9999.99": the fields' texts; any other field is blank.
Field_text Texts(const QString& texts) {
    std::map<std::string, std::string> by_name;
    for (const QString& text : texts.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = text.indexOf('=');
        by_name[text.left(eq).toStdString()] = text.mid(eq + 1).toStdString();
    }
    // The map is captured by value, so the returned Field_text still works after this function
    // returns; a later entry for the same name overwrites an earlier one.
    return [by_name](std::string_view field) {
        const auto found = by_name.find(std::string(field));
        return found == by_name.end() ? std::string() : found->second;
    };
}

} // namespace

class Test_entry_rules : public QObject {
    Q_OBJECT
private slots:
    // Lenient_value reads the longest leading number after leading spaces and gives 0 when there
    // is none; Strict_value gives a number only when the whole text, spaces around it aside, is
    // one. So 12kg is 12 leniently and no number strictly, and 1e3 stops at the e.
    void readings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lenient");
        QTest::addColumn<bool>("strict_is_number");
        QTest::addColumn<double>("strict");
        const auto row = [](const char* name, const char* text, double lenient, bool number,
                            double strict) {
            QTest::newRow(name) << QString::fromUtf8(text) << lenient << number << strict;
        };
        row("padded integer", "      0", 0, true, 0);
        row("padded decimal", " 2.0000", 2, true, 2);
        row("spaces after", "15  ", 15, true, 15);
        row("sign", " -12.5", -12.5, true, -12.5);
        row("plus sign", "+7", 7, true, 7);
        row("point first", ".5", 0.5, true, 0.5);
        row("point last", "10.", 10, true, 10);
        row("empty", "", 0, false, 0);
        row("blank", "   ", 0, false, 0);
        row("space inside stops the reading", "1 000", 1, false, 0);
        row("second point stops the reading", "1.2.3", 1.2, false, 0);
        row("letters after the number", "12kg", 12, false, 0);
        row("no number at all", "abc", 0, false, 0);
        row("point alone", ".", 0, false, 0);
        row("sign alone", "-", 0, false, 0);
        row("exponent is not read", "1e3", 1, false, 0);
    }

    void readings() {
        QFETCH(QString, text);
        QFETCH(double, lenient);
        QFETCH(bool, strict_is_number);
        QFETCH(double, strict);
        const std::string utf8 = text.toStdString();
        QCOMPARE(Lenient_value(utf8), lenient);
        const std::optional<double> value = Strict_value(utf8);
        QCOMPARE(value.has_value(), strict_is_number);
        if (value) QCOMPARE(*value, strict);
    }

    // A paste is taken whole or refused whole. Tabs and line ends around it are dropped, but
    // leading spaces stay in an Integer field; a comma becomes the point only in a Decimal field,
    // and a minus, a second separator or any letter refuses the paste.
    void pasted_text_data() {
        QTest::addColumn<Key_class>("keys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("inserted");
        using enum Key_class;
        const auto row = [](const char* name, Key_class keys, const char* pasted, bool accepted,
                            const char* inserted) {
            QTest::newRow(name) << keys << QString::fromUtf8(pasted) << accepted
                                << QString::fromUtf8(inserted);
        };
        row("digits", Integer, "1200", true, "1200");
        row("padded", Integer, "   15", true, "   15");
        row("spreadsheet cell", Decimal, "2.5\r\n", true, "2.5");
        row("tab before", Integer, "\t42", true, "42");
        row("decimal comma", Decimal, "1,5", true, "1.5");
        row("comma in an integer field", Integer, "1,5", false, "");
        row("thousands and decimals", Decimal, "1.234,5", false, "");
        row("two points", Decimal, "1.2.3", false, "");
        row("minus", Decimal, "-20", false, "");
        row("point in an integer field", Integer, "2.5", false, "");
        row("unit after", Integer, "12 kg", false, "");
        row("line break inside", Integer, "1\n2", false, "");
        row("backspace character", Integer, "1\b", false, "");
        row("space in a digits-only field", Digits, " 50", false, "");
        row("digits-only", Digits, "50", true, "50");
        row("accented letter", Decimal, "à", false, "");
        // A lone line end is accepted and inserts nothing.
        row("only a line end", Integer, "\n", true, "");
    }

    // A comma is the decimal point of half the keyboards: it enters the point, never
    // nothing, whatever the window's language.
    void keys_entered_data() {
        QTest::addColumn<Key_class>("keys");
        QTest::addColumn<uint>("key");
        QTest::addColumn<uint>("entered"); // 0: refused
        using enum Key_class;
        QTest::newRow("comma in a decimal field") << Decimal << uint(',') << uint('.');
        QTest::newRow("point in a decimal field") << Decimal << uint('.') << uint('.');
        QTest::newRow("digit in a decimal field") << Decimal << uint('7') << uint('7');
        QTest::newRow("comma in an integer field") << Integer << uint(',') << 0u;
        QTest::newRow("point in an integer field") << Integer << uint('.') << 0u;
        // A space is accepted in an Integer field, matching the padded paste accepted above, but
        // not in a Digits field.
        QTest::newRow("space in an integer field") << Integer << uint(' ') << uint(' ');
        QTest::newRow("comma in a digits-only field") << Digits << uint(',') << 0u;
        QTest::newRow("letter") << Decimal << uint('e') << 0u;
    }
    // Key_accepted has to agree with Key_entered: a key is accepted exactly when it enters a
    // character.
    void keys_entered() {
        QFETCH(Key_class, keys);
        QFETCH(uint, key);
        QFETCH(uint, entered);
        const std::optional<char32_t> typed = Key_entered(keys, key);
        QCOMPARE(typed.value_or(0), char32_t(entered));
        QCOMPARE(Key_accepted(keys, key), entered != 0);
    }

    // The weights are judged by what they would be written as once the division is known:
    // step 5 with 2 decimals (0.05) holds at most 65535 divisions, 3276.75.
    void leave_faults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<int>("division"); // step; 0 unknown
        QTest::addColumn<Entry_fault>("fault");
        using enum Entry_fault;
        const auto row = [](const char* name, const char* field, const char* texts, int division,
                            Entry_fault fault) {
            QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(texts) << division
                                << fault;
        };
        // At a step of 0.05, 3276.75 is 65535 divisions, the largest word, so it passes; 3276.80
        // is 65536 and the FsAna row below is refused.
        row("set-point within the register", "Set1", "Capac=50000;Set1=3276.75", 5, None);
        row("set-point past 65535 divisions", "Set1", "Capac=50000;Set1=9999.99", 5,
            Beyond_register);
        row("analog full scale past 65535 divisions", "FsAna", "Capac=50000;FsAna=3276.80", 5,
            Beyond_register);
        row("sample weight past 65535 divisions", "Campione", "Capac=50000;Campione=4000", 5,
            Beyond_register);
        // With no division known only the capacity bounds a weight, so 9999.99 under 50000 passes.
        row("unknown division: the capacity alone", "Set1", "Capac=50000;Set1=9999.99", 0, None);
        // 90000 is both above the capacity and past 65535 divisions; expecting Above_capacity
        // shows the capacity is checked first.
        row("above the capacity first", "Set1", "Capac=50000;Set1=90000", 5, Above_capacity);
        // At step 1 with no decimals, 1000.5 is no whole number of divisions.
        row("fraction the instrument cannot hold", "Set2", "Set2=1000.5", 1, Fraction_not_held);
        // Iste1 is not judged as a weight: 70000 is past 65535 divisions at step 1 and under the
        // capacity, yet gives no fault.
        row("hysteresis is no weight", "Iste1", "Capac=100000;Iste1=70000", 1, None);
        row("strict field without a number", "Indir", "Indir=", 0, Not_a_number);
        row("out of range", "Stabilità", "Stabilità=5", 0, Out_of_range);
        // 60 net plus 50 dead load is 110, above the capacity of 100.
        row("net and dead load above the capacity", "Teonet", "Capac=100;Teonet=60;Teotara=50", 0,
            Load_above_capacity);
        // Written without its point: a fifth decimal would make 1.23456 into 123456.
        row("sensitivity with its four decimals", "Sensib", "Sensib=1.2345", 0, None);
        row("sensitivity with fewer", "Sensib", "Sensib=1.5", 0, None);
        row("sensitivity with five decimals", "Sensib", "Sensib=1.23456", 0, Too_many_decimals);
        row("sensitivity above 4", "Sensib", "Sensib=4.5", 0, Out_of_range);
        row("auto zero has no fixed decimals", "Autozero", "Autozero=1.25", 0, None);
    }
    void leave_faults() {
        QFETCH(QString, field);
        QFETCH(QString, texts);
        QFETCH(int, division);
        QFETCH(Entry_fault, fault);
        const Entry_rule* rule = Entry_rule_of(field.toStdString());
        QVERIFY(rule);
        // Only step 5 gets decimals, 2 as in the comment above; any other step gets none, and 0
        // passes no scaling at all.
        const int decimals = division == 5 ? 2 : 0;
        const std::optional<Scaling> scaling =
            division ? std::optional<Scaling>(Scaling{division, decimals}) : std::nullopt;
        QCOMPARE(Leave_fault(*rule, Texts(texts), scaling), fault);
        // Keeps_focus holds the field exactly when Leave_fault finds a fault.
        QCOMPARE(Keeps_focus(*rule, Texts(texts), scaling), fault != Entry_fault::None);
    }

    // What a field holds once left: the sensitivity as many decimals as the instrument reads
    // without the point, every other field as typed.
    void text_on_leaving_data() {
        // Sensib text that reads as a number with at most four decimals is trimmed and padded to
        // four, while text already in the instrument's form, leading space included, is kept; five
        // decimals, an unreadable number or an empty field stay as typed.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        const auto row = [](const char* name, const char* field, const char* typed,
                            const char* left) { QTest::newRow(name) << field << typed << left; };
        row("one decimal", "Sensib", "1.5", "1.5000");
        row("whole number", "Sensib", "2", "2.0000");
        row("point last", "Sensib", "2.", "2.0000");
        row("point first", "Sensib", ".5", "0.5000");
        row("spaces around", "Sensib", " 2.5 ", "2.5000");
        row("as the instrument sends it", "Sensib", " 2.0000", " 2.0000");
        row("zero", "Sensib", "0", "0.0000");
        row("five decimals left alone", "Sensib", "1.23456", "1.23456");
        row("no number left alone", "Sensib", "1 5", "1 5");
        row("empty left alone", "Sensib", "", "");
        row("auto zero as typed", "Autozero", "1", "1");
        row("set-point as typed", "Set1", "20.5", "20.5");
    }
    void text_on_leaving() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        const Entry_rule* rule = Entry_rule_of(field.toStdString());
        QVERIFY(rule);
        QCOMPARE(QString::fromStdString(Text_on_leaving(*rule, typed.toStdString())), left);
    }

    // A refused paste gives no value, so the inserted column is compared only for accepted rows.
    void pasted_text() {
        QFETCH(Key_class, keys);
        QFETCH(QString, pasted);
        QFETCH(bool, accepted);
        QFETCH(QString, inserted);
        const std::optional<std::string> text = Pasted_text(keys, pasted.toStdString());
        QCOMPARE(text.has_value(), accepted);
        if (text) QCOMPARE(QString::fromStdString(*text), inserted);
    }
};

QTEST_GUILESS_MAIN(Test_entry_rules)
#include "test_entry_rules.moc"
