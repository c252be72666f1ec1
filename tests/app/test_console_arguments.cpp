// raduzeze-bus read and write on the command line: what is taken, and what is refused with a
// clear message before the port is opened (a register out of range, a count of 0 or 17, a
// value over 65535, a write to an input register).
#include <QtTest>

#include "app/cli/bus_arguments.h"
#include "app/cli/console_arguments.h"

using namespace rz;

// Checks Parse_bus_arguments on read and write command lines. A command line that is taken is
// turned into a Console_read or Console_write, and its fields are compared. A refused one must
// carry a given message in its error. taken() covers decimal and 0x numbers, the --option=value
// form, a comma list of values and the table flags. refused_data() feeds one row per refusal to
// refused().
class Test_console_arguments : public QObject {
    Q_OBJECT
private slots:
    void taken() {
        // "0x1100" is read as hex, 4352, while "--count=5" shows the equals form is taken beside
        // the spaced one.
        const Bus_arguments read = Parse_bus_arguments(
            {"read", "--address", "3", "--register", "0x1100", "--count=5", "--input"});
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.command, Bus_command::Read);
        const Console_read request = Console_read_of(read);
        QCOMPARE(request.address, 3);
        QCOMPARE(request.start, 0x1100);
        QCOMPARE(request.count, 5);
        QCOMPARE(request.table, Register_table::Input);

        const Bus_arguments write = Parse_bus_arguments(
            {"write", "--address", "32", "--register", "272", "--value", "1,0x10", "--yes"});
        QVERIFY2(write.error.isEmpty(), qPrintable(write.error));
        QVERIFY(write.yes);
        const Console_write block = Console_write_of(write);
        QCOMPARE(block.start, 0x0110);
        QCOMPARE(block.values, (std::vector<long long>{1, 16}));
        // Only the table is compared here; the error of this parse is not checked.
        QCOMPARE(Console_read_of(Parse_bus_arguments({"read", "--address", "1", "--status"})).table,
                 Register_table::Status);
    }

    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("register out of range")
            << QStringList{"read", "--address", "1", "--register", "65536"}
            << "A register goes from 0 to 65535";
        QTest::newRow("negative register")
            << QStringList{"read", "--address", "1", "--register", "-2"}
            << "A register goes from 0 to 65535";
        // Start 0xFFFF with count 2 would reach 65536, one past the last register, so the range
        // check covers start plus count, not the start alone.
        QTest::newRow("range past the last register")
            << QStringList{"read", "--address", "1", "--register", "0xFFFF", "--count", "2"}
            << "A register goes from 0 to 65535";
        QTest::newRow("count 0") << QStringList{"read", "--address", "1", "--register", "0",
                                                "--count", "0"}
                                 << "From 1 to 16 registers";
        QTest::newRow("count 17") << QStringList{"read", "--address", "1", "--register", "0",
                                                 "--count", "17"}
                                  << "From 1 to 16 registers";
        QTest::newRow("value over 65535")
            << QStringList{"write", "--address", "1", "--register", "0x1100", "--value", "65536"}
            << "A value goes from 0 to 65535";
        // A table flag on write is refused rather than ignored, since input registers cannot be
        // written.
        QTest::newRow("a write to an input register")
            << QStringList{"write", "--address", "1", "--register", "0", "--value", "1", "--input"}
            << "Input registers and the status byte are read-only";
        // The G makes "0x11G0" no hex number, so the whole register is refused instead of being
        // read up to the bad digit.
        QTest::newRow("not a number")
            << QStringList{"write", "--address", "1", "--register", "0x11G0", "--value", "1"}
            << "is not a register number";
        QTest::newRow("no register") << QStringList{"read", "--address", "1"}
                                     << "read needs --register R";
        QTest::newRow("no value") << QStringList{"write", "--address", "1", "--register", "5"}
                                  << "write needs --value V";
        QTest::newRow("no address") << QStringList{"read", "--register", "5"}
                                    << "read needs --address A";
        // --count belongs to read only, so write reports it as an option it does not know.
        QTest::newRow("count is read's") << QStringList{"write", "--address", "1", "--register",
                                                        "5", "--value", "1", "--count", "2"}
                                         << "unknown option \"--count\" for this command";
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Bus_arguments parsed = Parse_bus_arguments(arguments);
        // The error only has to contain the message, so it may carry more text around it.
        QVERIFY2(parsed.error.contains(message), qPrintable(parsed.error));
    }
};

QTEST_GUILESS_MAIN(Test_console_arguments)
#include "test_console_arguments.moc"
