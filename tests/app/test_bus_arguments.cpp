// raduzeze-bus's command line as a script writes it: every command with its options, and what
// is refused before the port is opened (addresses off the bus, a list running downwards, an
// option of another command, a missing or empty value).
#include <QtTest>

#include "app/cli/bus_arguments.h"

using namespace rz;

// Lets the data table carry Bus_command in a column and QFETCH read it back.
Q_DECLARE_METATYPE(Bus_command)

class Test_bus_arguments : public QObject {
    Q_OBJECT
private slots:
    // Each row is a command line the parser must accept, with the command, the address list and
    // the single address it should yield; empty and 0 stand where the command takes none.
    void taken_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Bus_command>("command");
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<int>("address");
        QTest::newRow("scan") << QStringList{"scan"} << Bus_command::Scan << QList<int>{} << 0;
        // Both spellings of a value, as the next word and after '=', and a range 2-3 that opens to
        // 2 and 3.
        QTest::newRow("weights") << QStringList{"weights", "--addresses", "2-3", "--passes=4"}
                                 << Bus_command::Weights << QList<int>{2, 3} << 0;
        QTest::newRow("backup") << QStringList{"backup", "--dir", "/tmp/b", "--language", "it"}
                                << Bus_command::Backup << QList<int>{} << 0;
        QTest::newRow("compare") << QStringList{"compare", "--address", "7", "--file", "a.stp"}
                                 << Bus_command::Compare << QList<int>{} << 7;
        // A general option before the command, and a list mixing a range and a single address,
        // opened in order to 1, 2, 3, 4, 7.
        QTest::newRow("restore folder") << QStringList{"--port", "/dev/ttyUSB1", "restore", "--dir",
                                                       "b",      "--addresses",  "1-4,7"}
                                        << Bus_command::Restore << QList<int>{1, 2, 3, 4, 7} << 0;
        // General options are accepted after the command too.
        QTest::newRow("general option after the command")
            << QStringList{"scan", "--timeout", "150"} << Bus_command::Scan << QList<int>{} << 0;
    }
    void taken() {
        QFETCH(QStringList, arguments);
        QFETCH(Bus_command, command);
        QFETCH(QList<int>, addresses);
        QFETCH(int, address);
        const Bus_arguments parsed = Parse_bus_arguments(arguments);
        // On failure the message shows the parser's own error.
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(parsed.command, command);
        // Copied into a QList so the comparison works whatever container the parser keeps the
        // addresses in.
        QCOMPARE(QList<int>(parsed.addresses.begin(), parsed.addresses.end()), addresses);
        QCOMPARE(parsed.address, address);
    }

    // Checks the fields the table leaves out: settings folder, port, timeout, passes and language.
    void values_land_where_they_belong() {
        const Bus_arguments parsed =
            Parse_bus_arguments({"--settings", "/etc/rz", "--port=/dev/ttyS4", "--timeout", "250",
                                 "weights", "--passes", "12"});
        QCOMPARE(parsed.settings_folder, QString("/etc/rz"));
        QCOMPARE(parsed.port, QString("/dev/ttyS4"));
        QCOMPARE(parsed.timeout_ms, 250);
        QCOMPARE(parsed.passes, 12);
        QCOMPARE(Parse_bus_arguments({"backup", "--dir", "x", "--language", "it"}).language,
                 std::optional<Language>(Language::Italian));
        // Without it, the backup takes the language of the settings.
        QCOMPARE(Parse_bus_arguments({"backup", "--dir", "x"}).language, std::nullopt);
        // --help is recognised after a command too.
        QVERIFY(Parse_bus_arguments({"restore", "--help"}).help);
    }

    // Each row is a command line the parser must refuse and a piece of the error it must give; the
    // piece is matched, not the whole text.
    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("nothing") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"erase"} << "unknown command";
        // A second command word is reported as an unknown command.
        QTest::newRow("two commands") << QStringList{"scan", "backup"} << "unknown command";
        // 33 here and 0 below test both ends of the range 1 to 32.
        QTest::newRow("address beyond the bus")
            << QStringList{"compare", "--address", "33", "--file", "a"} << "from 1 to 32";
        QTest::newRow("address zero")
            << QStringList{"restore", "--address", "0", "--file", "a"} << "from 1 to 32";
        QTest::newRow("list downwards")
            << QStringList{"backup", "--dir", "b", "--addresses", "3-1"} << "runs downwards";
        // A list that starts on the bus but runs off it is refused as a whole.
        QTest::newRow("list off the bus")
            << QStringList{"weights", "--addresses", "30-40"} << "from 1 to 32";
        // --dir belongs to backup and restore, so scan refuses it.
        QTest::newRow("option of another command")
            << QStringList{"scan", "--dir", "b"} << "unknown option \"--dir\"";
        QTest::newRow("value missing") << QStringList{"backup", "--dir"} << "needs a value";
        QTest::newRow("backup without folder") << QStringList{"backup"} << "needs --dir";
        QTest::newRow("restore without file")
            << QStringList{"restore", "--address", "5"} << "--file FILE";
        // A restore takes a folder, or a single address with a file, not both.
        QTest::newRow("restore of both kinds")
            << QStringList{"restore", "--dir", "b", "--address", "5"} << "either --dir";
        QTest::newRow("list with one file")
            << QStringList{"compare", "--address", "5", "--file", "a", "--addresses", "5"}
            << "--addresses goes with --dir";
        QTest::newRow("language") << QStringList{"backup", "--dir", "b", "--language", "de"}
                                  << "en or it";
        // A timeout of 0 and a negative pass count are refused.
        QTest::newRow("timeout") << QStringList{"--timeout", "0", "scan"} << "--timeout";
        QTest::newRow("passes") << QStringList{"weights", "--passes", "-1"} << "--passes";
        // An empty value would fall back on prog.ini's port or the usual settings folder.
        QTest::newRow("empty port") << QStringList{"--port=", "scan"} << "--port is empty";
        // The empty value is caught whether it is joined by '=' or given as the next word.
        QTest::newRow("empty port as its own word")
            << QStringList{"--port", "", "scan"} << "--port is empty";
        QTest::newRow("empty settings")
            << QStringList{"scan", "--settings="} << "--settings is empty";
        QTest::newRow("empty folder") << QStringList{"restore", "--dir="} << "--dir is empty";
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const QString error = Parse_bus_arguments(arguments).error;
        // contains, so the rest of the message can change without breaking the test.
        QVERIFY2(error.contains(says), qPrintable(error));
    }
};

QTEST_MAIN(Test_bus_arguments)
#include "test_bus_arguments.moc"
