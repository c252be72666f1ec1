// The fixed-pitch face: a proportional face is told apart by measurement, and the face
// chosen lines up weights and " ERRORE" at the sizes and weights the windows ask for.

#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

#include "widgets/fixed_pitch_font.h"

namespace {

// Measured here rather than through Has_equal_advances, which is under test itself.
bool digits_and_space_line_up(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal digit = metrics.horizontalAdvance(QStringLiteral("0"));
    for (const QString& sample :
         {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral(" "), QStringLiteral("."),
          QStringLiteral("-"), QStringLiteral("E"), QStringLiteral("R")})
        if (!qFuzzyCompare(metrics.horizontalAdvance(sample), digit)) return false;
    return digit > 0;
}

} // namespace

class Test_fixed_pitch_font : public QObject {
    Q_OBJECT
private slots:
    // Both faces come with fonts-dejavu-core, which scripts/install-deps.sh installs.
    void has_equal_advances_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("equal");
        QTest::newRow("proportional") << "DejaVu Sans" << false << false;
        QTest::newRow("proportional bold") << "DejaVu Sans" << true << false;
        QTest::newRow("monospaced") << "DejaVu Sans Mono" << false << true;
        QTest::newRow("monospaced bold") << "DejaVu Sans Mono" << true << true;
    }
    void has_equal_advances() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, equal);
        QFont font(family, 10);
        font.setBold(bold);
        if (QFontInfo(font).family() != family)
            QSKIP(qPrintable(family + " is not installed (fonts-dejavu-core)"));
        QCOMPARE(rz::Has_equal_advances(font), equal);
    }

    void chosen_face_lines_up_weights_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("monitor weights, 10 bold") << 10 << true;
        QTest::newRow("10 regular") << 10 << false;
        QTest::newRow("8 regular") << 8 << false;
        QTest::newRow("14 bold") << 14 << true;
    }
    void chosen_face_lines_up_weights() {
        QFETCH(int, points);
        QFETCH(bool, bold);
        const QFont font = rz::Fixed_pitch_font(points, bold);
        QCOMPARE(font.pointSize(), points);
        QCOMPARE(font.bold(), bold);
        QVERIFY2(digits_and_space_line_up(font), qPrintable(QFontInfo(font).family()));
    }

    // Where "Courier New" is not installed, the face it resolves to is whatever the system
    // substitutes; a proportional substitute must be passed over.
    void proportional_courier_new_is_passed_over() {
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans"));
        const auto restore = qScopeGuard([] { QFont::removeSubstitutions("Courier New"); });
        if (QFontInfo(QFont(QStringLiteral("Courier New"), 10)).family() != "DejaVu Sans")
            QSKIP("\"Courier New\" is installed here, or DejaVu Sans is not");
        const QFont font = rz::Fixed_pitch_font(10, true);
        QVERIFY(QFontInfo(font).family() != "DejaVu Sans");
        QVERIFY2(digits_and_space_line_up(font), qPrintable(QFontInfo(font).family()));
    }
};

QTEST_MAIN(Test_fixed_pitch_font)
#include "test_fixed_pitch_font.moc"
