// The text catalogue as a table: rows added later must not shadow or blank earlier ones,
// and the texts the controller shows by itself (message box, error mark) read as agreed.

#include <QString>
#include <QtTest>
#include <set>

#include "core/texts.h"

class Test_text_catalogue : public QObject {
    Q_OBJECT
private slots:
    void keys_are_unique() {
        std::set<std::string_view> seen;
        // insert returns false in its second member for a key seen before, which fails the check
        // with that key as the message.
        for (const rz::Text_row& row : rz::Text_rows())
            QVERIFY2(seen.insert(row.key).second, std::string(row.key).c_str());
    }

    void every_row_has_both_languages() {
        for (const rz::Text_row& row : rz::Text_rows()) {
            // Each row must give a non-empty text in each language, so no key shows as blank.
            QVERIFY2(!row.italian.empty(), std::string(row.key).c_str());
            QVERIFY2(!row.english.empty(), std::string(row.key).c_str());
        }
    }

    void messages_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("italian");
        QTest::addColumn<QString>("english");
        // Each row gives a key and its exact Italian and English texts; placeholders such as %1
        // and %2 are expected as they stand, unfilled.
        QTest::newRow("wrong port title") << "Msg.wrong_port.title"
                                          << "Attenzione !!"
                                          << "Attention !!";
        QTest::newRow("wrong port text")
            << "Msg.wrong_port.text" << QString::fromUtf8("Il numero della porta seriale é errato")
            << "The number of serial port is wrong";
        QTest::newRow("access denied, what to do on Linux")
            << "Msg.port.no_permission.linux"
            << "Far aggiungere il proprio utente al gruppo dialout (sudo adduser $USER dialout), "
               "poi uscire dalla sessione e rientrare."
            << "Have your user added to the dialout group (sudo adduser $USER dialout), then log "
               "out and log in again.";
        QTest::newRow("settings folder unusable")
            << "Msg.settings_folder.text"
            << "Impossibile usare la cartella delle impostazioni %1: %2\n"
               "Le impostazioni di questa sessione non verranno conservate."
            << "The settings folder %1 cannot be used: %2\n"
               "The settings of this session will not be kept.";
        QTest::newRow("error mark") << "Form2.error"
                                    << " ERRORE"
                                    << " ERROR";
    }

    void messages() {
        QFETCH(QString, key);
        QFETCH(QString, italian);
        QFETCH(QString, english);
        const std::string k = key.toStdString();
        // fromStdString decodes the bytes as UTF-8, so the accented Italian text compares equal
        // only when the catalogue holds it in UTF-8.
        QCOMPARE(QString::fromStdString(rz::Text(k, rz::Language::Italian)), italian);
        QCOMPARE(QString::fromStdString(rz::Text(k, rz::Language::English)), english);
    }

    void accent_is_utf8() {
        const QString text =
            QString::fromStdString(rz::Text("Msg.wrong_port.text", rz::Language::Italian));
        // The accent, U+00E9, must appear exactly once; bytes in any other encoding would not
        // decode to it, and the count would be 0.
        QCOMPARE(text.count(QChar(0x00E9)), 1);
    }

    void unknown_key_shows_itself() {
        // A key missing from the catalogue comes back as the key itself, never as an empty text.
        QCOMPARE(rz::Text("Form2.nothing_here", rz::Language::English),
                 std::string("Form2.nothing_here"));
    }
};

// The catalogue tests build no widgets, so they run without a QApplication.
QTEST_APPLESS_MAIN(Test_text_catalogue)
#include "test_text_catalogue.moc"
