// The two readings of a field's value and what a paste may bring into a field. What the
// window does with them (focus kept, keys swallowed) is tested on the window itself.
#include <QTest>

#include "core/entry_rules.h"

using namespace rz;

Q_DECLARE_METATYPE(rz::Key_class)

class Test_entry_rules : public QObject {
    Q_OBJECT
private slots:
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
        row("decimal comma", Decimal, "1,5", false, "");
        row("minus", Decimal, "-20", false, "");
        row("point in an integer field", Integer, "2.5", false, "");
        row("unit after", Integer, "12 kg", false, "");
        row("line break inside", Integer, "1\n2", false, "");
        row("backspace character", Integer, "1\b", false, "");
        row("space in a digits-only field", Digits, " 50", false, "");
        row("digits-only", Digits, "50", true, "50");
        row("accented letter", Decimal, "à", false, "");
        row("only a line end", Integer, "\n", true, "");
    }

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
