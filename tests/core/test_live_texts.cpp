// The texts of live values: converter points, signal, firmware version, state texts.
#include <QTest>

#include "core/live_texts.h"

class Test_live_texts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the two 16-bit register words, high first; the test expects them read as one
    // signed 32-bit count, divided by 16 rounding toward minus infinity, less 131000,
    // right-aligned in seven characters.
    void points_data() {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QString>("shown");
        // 16 x (points + 131000), high word first.
        QTest::newRow("zero points") << 0x001F << 0xFB80 << "      0";    // 2096000
        QTest::newRow("one below zero") << 0x001F << 0xFB70 << "     -1"; // 2095984
        // 0x001FFB7F is 2095999, 15 counts below zero; -15/16 is -0.0625 points, which floors to
        // -1 rather than truncating to 0.
        QTest::newRow("a fraction rounds down") << 0x001F << 0xFB7F << "     -1";
        QTest::newRow("full positive range") << 0x003F << 0xF700 << " 131000"; // 4192000
        // 0xFFFFFFF0 read as signed is -16, which is -1 point, and -1 - 131000 gives -131001.
        QTest::newRow("negative pair") << 0xFFFF << 0xFFF0 << "-131001";       // -16
    }
    void points() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(rz::Points_text(high, low)), shown);
    }

    // The register counts thousandths, so 1234 shows 1.234 in seven characters; the minus sign
    // appears only when the flag is set and the value is not zero.
    void signal_data() {
        QTest::addColumn<int>("reg");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12") << 12 << false << "  0.012";
        QTest::newRow("1234") << 1234 << false << "  1.234";
        QTest::newRow("12 negative") << 12 << true << " -0.012";
        QTest::newRow("0 is never negative") << 0 << true << "  0.000";
        QTest::newRow("65535") << 65535 << false << " 65.535";
    }
    void signal() {
        QFETCH(int, reg);
        QFETCH(bool, negative);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(rz::Signal_text(reg, negative)), shown);
    }

    void version_data() {
        QTest::addColumn<int>("reg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("23") << 23 << "2.3";
        QTest::newRow("5") << 5 << "0.5";
        QTest::newRow("0, read again") << 0 << "0.0";
        // 100 gives 1.0 and not 10.0, so the text is not simply the register divided by ten.
        QTest::newRow("100") << 100 << "1.0";
    }
    void version() {
        QFETCH(int, reg);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(rz::Version_text(reg)), shown);
    }

    // The result is the register times the step, shown with the given decimals: 250 x 2 = 500
    // tenths is -50.0 with the sign flag set, and 65535 x 50 = 3276750 with no decimals fills all
    // seven characters.
    void weight() {
        QCOMPARE(rz::Weight_text(250, 2, 1, true), std::string("  -50.0"));
        QCOMPARE(rz::Weight_text(0, 2, 1, true), std::string("    0.0"));
        QCOMPARE(rz::Weight_text(65535, 50, 0, false), std::string("3276750"));
    }
};

QTEST_GUILESS_MAIN(Test_live_texts)
#include "test_live_texts.moc"
