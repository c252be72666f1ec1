// prog.ini and Strum.ini on disk: creation of a missing prog.ini, round trips, bounded
// reading and failed writes that are reported.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "file_bytes.h"
#include "settings/settings_files.h"

using namespace rz;
using rz::test::File_bytes;
using rz::test::Put_file;

namespace {

QByteArray Bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// Where a test's prog.ini exists the locale does not count; named, never the machine's.
QLocale Italian_system() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

} // namespace

class Test_settings_files : public QObject {
    Q_OBJECT
private slots:
    // The first start, with no prog.ini to read, speaks the system's language when it is
    // Italian and English otherwise, and writes it down; from then on the file decides.
    void missing_prog_ini_is_created_with_defaults_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<int>("language_flag");
        QTest::newRow("Italian of Italy") << QLocale(QLocale::Italian, QLocale::Italy) << 0;
        QTest::newRow("Italian of Switzerland")
            << QLocale(QLocale::Italian, QLocale::Switzerland) << 0;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1;
        QTest::newRow("C, as with no LANG at all") << QLocale::c() << 1;
    }
    void missing_prog_ini_is_created_with_defaults() {
        QFETCH(QLocale, system);
        QFETCH(int, language_flag);
        QTemporaryDir dir;
        const Prog_ini_load load = Load_prog_ini(dir.path(), system);
        QVERIFY(load.missing);
        QVERIFY(load.read_error.isEmpty());
        QVERIFY2(load.created.ok, qPrintable(load.created.error));
        QVERIFY(load.read.defaulted.all());
        Prog_settings expected;
        expected.Language_flag = language_flag;
        QCOMPARE(Bytes(Format_prog_ini(load.read.settings)), Bytes(Format_prog_ini(expected)));
        QCOMPARE(File_bytes(dir.filePath("prog.ini")), Bytes(Format_prog_ini(expected)));

        // Another locale at the next start changes nothing: the file rules.
        const QLocale other(language_flag == 0 ? QLocale::English : QLocale::Italian);
        const Prog_ini_load again = Load_prog_ini(dir.path(), other);
        QVERIFY(!again.missing);
        QVERIFY(again.read.defaulted.none());
        QCOMPARE(again.read.settings.Monitor_timeout, 300);
        QCOMPARE(again.read.settings.Com_number, 1);
        QCOMPARE(again.read.settings.Language_flag, language_flag);
        QCOMPARE(File_bytes(dir.filePath("prog.ini")), Bytes(Format_prog_ini(expected)));
    }

    void prog_ini_round_trip() {
        QTemporaryDir dir;
        Prog_settings settings;
        settings.Ini_lines = {"Tempo monitor (ms) = 150", "Tempo setup (ms) = 700",
                              "Pausa (ms) = 25"};
        settings.Com_number = 4;
        settings.Language_type = 1;
        settings.Language_flag = 1;
        const Write_result written = Save_prog_ini(dir.path(), settings);
        QVERIFY2(written.ok, qPrintable(written.error));
        QVERIFY(written.error.isEmpty());
        QCOMPARE(File_bytes(dir.filePath("prog.ini")), Bytes(Format_prog_ini(settings)));

        const Prog_ini_load load = Load_prog_ini(dir.path(), Italian_system());
        const Prog_settings& read = load.read.settings;
        QVERIFY(load.read.defaulted.none());
        QCOMPARE(read.Monitor_timeout, 150);
        QCOMPARE(read.Setup_timeout, 700);
        QCOMPARE(read.Bus_delay, 25);
        QCOMPARE(read.Com_number, 4);
        QCOMPARE(read.Language_type, 1);
        QCOMPARE(read.Language_flag, 1);
        QCOMPARE(read.Ini_lines, settings.Ini_lines);
    }

    // Only a missing file is written at start-up; the user's own layout stays untouched.
    void loading_leaves_an_existing_file_alone() {
        QTemporaryDir dir;
        const QByteArray text = "Monitor Timeout (ms) = 0\nSetup = 400\nDelay = 5\nCOMM = 3\n";
        Put_file(dir.filePath("prog.ini"), text);
        const Prog_ini_load load = Load_prog_ini(dir.path(), Italian_system());
        QVERIFY(!load.missing);
        QCOMPARE(load.read.settings.Com_number, 3);
        QCOMPARE(File_bytes(dir.filePath("prog.ini")), text);
    }

    // A line 1 whose "=" lies past the limit reads as a line without "=".
    void reading_stops_at_the_limit() {
        QTemporaryDir dir;
        const QByteArray label(int(Settings_read_limit), 'x');
        Put_file(dir.filePath("prog.ini"), label + "= 500\r\n");
        const Prog_ini_load load = Load_prog_ini(dir.path(), Italian_system());
        QCOMPARE(load.read.settings.Monitor_timeout, 300);
        QVERIFY(load.read.was_defaulted(Prog_value::Monitor_timeout));

        Put_file(dir.filePath("prog.ini"), label.left(100) + "= 500\r\n");
        QCOMPARE(Load_prog_ini(dir.path(), Italian_system()).read.settings.Monitor_timeout, 500);
    }

    // prog.ini that is there but cannot be read may be the user's: it is not replaced, and
    // this is no first start, so the system's language does not come into it.
    void unreadable_prog_ini_is_left_alone() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("prog.ini"));
        const Prog_ini_load load = Load_prog_ini(dir.path(), QLocale(QLocale::English));
        QVERIFY(!load.missing);
        QVERIFY(!load.read_error.isEmpty());
        QCOMPARE(load.read.settings.Com_number, 1);
        QCOMPARE(load.read.settings.Language_flag, 0);
        QVERIFY(QFileInfo(dir.filePath("prog.ini")).isDir());
    }

    void strum_ini_round_trip() {
        QTemporaryDir dir;
        Enabled_addresses enabled{};
        enabled[1] = enabled[31] = true;
        const Write_result written = Save_strum_ini(dir.path(), enabled);
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(File_bytes(dir.filePath("Strum.ini")), Bytes(Format_strum_ini(enabled)));
        const Strum_ini_load load = Load_strum_ini(dir.path());
        QVERIFY(!load.missing);
        QVERIFY(load.read_error.isEmpty());
        QCOMPARE(load.enabled, enabled);
    }

    void missing_strum_ini_enables_nothing() {
        QTemporaryDir dir;
        const Strum_ini_load load = Load_strum_ini(dir.path());
        QVERIFY(load.missing);
        QCOMPARE(load.enabled, Enabled_addresses{});
        QVERIFY(!QFile::exists(dir.filePath("Strum.ini")));
    }

    // A folder under a regular file cannot hold anything, whoever runs the test (root too).
    void failed_writes_are_reported() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath("blocker");
        Put_file(blocker, "not a folder");
        Prog_settings settings;
        settings.Com_number = 2;

        const Write_result prog = Save_prog_ini(blocker, settings);
        QVERIFY(!prog);
        QVERIFY2(prog.error.contains("prog.ini"), qPrintable(prog.error));

        Enabled_addresses enabled{};
        enabled[0] = true;
        const Write_result strum = Save_strum_ini(blocker, enabled);
        QVERIFY(!strum);
        QVERIFY2(strum.error.contains("Strum.ini"), qPrintable(strum.error));

        const Prog_ini_load load = Load_prog_ini(blocker, Italian_system());
        QVERIFY(load.missing);
        QVERIFY(!load.created);
        QVERIFY(!load.created.error.isEmpty());
        QCOMPARE(File_bytes(blocker), QByteArray("not a folder"));
    }

    void write_over_a_folder_fails() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Strum.ini"));
        const Write_result strum = Save_strum_ini(dir.path(), Enabled_addresses{});
        QVERIFY(!strum);
        QVERIFY(!strum.error.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("Strum.ini")).isDir());
    }

    // No folder at all (not even a session folder could be made): defaults, and nothing read
    // from or written to the current directory, whatever is there.
    void no_folder_is_not_the_current_directory() {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        Put_file("Strum.ini", Strum_ini_with_first_ticked());
        const Prog_ini_load prog = Load_prog_ini(QString(), Italian_system());
        const Strum_ini_load strum = Load_strum_ini(QString());
        const Write_result saved = Save_prog_ini(QString(), Prog_settings{});
        QVERIFY(QDir::setCurrent(before));

        QVERIFY(prog.missing);
        QVERIFY(!prog.created);
        QVERIFY(prog.read.defaulted.all());
        QVERIFY(strum.missing);
        QVERIFY(!strum.enabled[0]);
        QVERIFY(!saved);
        QVERIFY2(saved.error.contains("no settings folder"), qPrintable(saved.error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Strum.ini"});
    }

private:
    static QByteArray Strum_ini_with_first_ticked() {
        QByteArray text = " 1\r\n";
        for (int a = 2; a <= 32; ++a)
            text += " 0\r\n";
        return text;
    }
};

QTEST_APPLESS_MAIN(Test_settings_files)
#include "test_settings_files.moc"
