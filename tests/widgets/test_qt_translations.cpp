// Qt's own texts follow the program's language: a message box's standard buttons read in
// Italian while the program speaks Italian, in English again after the switch back.
#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "widgets/qt_translations.h"

using rz::Language;

Q_DECLARE_METATYPE(rz::Language)

namespace {

// Builds a fresh question box holding only the asked-for standard button and reads that button's
// caption with its mnemonic ampersands removed, so "&Yes" compares as "Yes"; the box is made after
// the switches, so its caption comes from whatever translation is installed at that moment.
QString Standard_button(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, QString(), QString(), which);
    return box.button(which)->text().remove(QLatin1Char('&'));
}

} // namespace

class Test_qt_translations : public QObject {
    Q_OBJECT
private slots:
    // Only the last language in each list decides the expected captions; the longer lists check
    // that an earlier switch leaves nothing behind and that switching to the language already in
    // use twice still answers true.
    void standard_buttons_follow_the_language_data() {
        QTest::addColumn<QList<Language>>("switches");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("yes");
        QTest::newRow("Italian") << QList<Language>{Language::Italian} << "Annulla"
                                 << "Sì";
        QTest::newRow("English") << QList<Language>{Language::English} << "Cancel"
                                 << "Yes";
        QTest::newRow("Italian, then English")
            << QList<Language>{Language::Italian, Language::English} << "Cancel"
            << "Yes";
        QTest::newRow("English, then Italian twice")
            << QList<Language>{Language::English, Language::Italian, Language::Italian} << "Annulla"
            << "Sì";
    }
    void standard_buttons_follow_the_language() {
        QFETCH(QList<Language>, switches);
        QFETCH(QString, cancel);
        QFETCH(QString, yes);
        // Every switch must report success, not just the last one, so a failing intermediate
        // switch fails the row.
        for (Language language : switches)
            QVERIFY(rz::Follow_language(language));
        QCOMPARE(Standard_button(QMessageBox::Cancel), cancel);
        QCOMPARE(Standard_button(QMessageBox::Yes), yes);
    }
    // Puts English back after each row, so every row's switches start from English whatever the
    // previous row ended in.
    void cleanup() { rz::Follow_language(Language::English); }
};

QTEST_MAIN(Test_qt_translations)
#include "test_qt_translations.moc"
