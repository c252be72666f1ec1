// COM port numbers to devices through ports.ini.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "link/port_names.h"

using namespace rz;

// Checks the ports.ini parser, the folder lookup with its platform fallback, the machine's port
// list, and rewriting a single COMn line.
class Test_port_names : public QObject {
    Q_OBJECT
private slots:
    // Columns are the file text, the port asked for, and the expected device, with empty meaning
    // none.
    void parse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("plain") << QByteArray("COM1 = /dev/ttyUSB0\n") << 1 << "/dev/ttyUSB0";
        QTest::newRow("CR LF, no spaces")
            << QByteArray("COM3=/dev/ttyACM1\r\n") << 3 << "/dev/ttyACM1";
        QTest::newRow("second line") << QByteArray("COM1 = /a\nCOM2 = /b\n") << 2 << "/b";
        QTest::newRow("not named") << QByteArray("COM1 = /a\n") << 2 << "";
        // A line that is not a COM entry is skipped, and parsing goes on to the next.
        QTest::newRow("junk line skipped") << QByteArray("\x01\xff\nCOM4 = /d\n") << 4 << "/d";
        // A key with nothing after "=" yields no device.
        QTest::newRow("no device") << QByteArray("COM5 =\n") << 5 << "";
        // "COMx" has no number, so nothing is entered, not even under 0.
        QTest::newRow("not a number") << QByteArray("COMx = /e\n") << 0 << "";
    }
    void parse() {
        QFETCH(QByteArray, text);
        QFETCH(int, port);
        QFETCH(QString, device);
        const auto ports = Parse_ports_ini(std::string_view(text.constData(), text.size()));
        const auto found = ports.find(port);
        // A port not found maps to an empty QString, so absent and empty both compare equal to "".
        QCOMPARE(found == ports.end() ? QString() : QString::fromStdString(found->second), device);
    }

    void device_from_the_folder() {
        QTemporaryDir dir;
        // With no ports.ini in the folder, the platform's own name is used.
        QCOMPARE(Port_device(2, dir.path()), Platform_port_name(2));
        QFile file(dir.filePath("ports.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("COM2 = /tmp/sim-line\r\n");
        file.close();
        // The second call sees the file written after the first.
        QCOMPARE(Port_device(2, dir.path()), QString("/tmp/sim-line"));
        // A port the file does not name still falls back to the platform name.
        QCOMPARE(Port_device(1, dir.path()), Platform_port_name(1));
#ifdef Q_OS_WIN
        QCOMPARE(Platform_port_name(12), QString("COM12"));
#else
        QCOMPARE(Platform_port_name(1), QString("/dev/ttyS0"));
#endif
    }

    // Every port the machine lists is there by the name the list gives it, which is the name
    // the user knows: "COM3" on Windows (under Wine, the test's COM1), a device path elsewhere.
    void machine_ports_are_present_by_their_names() {
        // If the machine lists no ports, only the final check runs.
        for (const Machine_port& port : Machine_ports()) {
#ifdef Q_OS_WIN
            QVERIFY2(QRegularExpression("^COM[0-9]+$").match(port.device).hasMatch(),
                     qPrintable(port.device));
            // The "\\.\" prefix is the Windows device namespace; the name is checked both with it
            // and bare below.
            QVERIFY(Port_present("\\\\.\\" + port.device));
#else
            QVERIFY2(port.device.startsWith("/dev/"), qPrintable(port.device));
#endif
            QVERIFY2(Port_present(port.device), qPrintable(port.device));
        }
        // Port 250 is taken as absent on the machine running the test.
        QVERIFY(!Port_present(Platform_port_name(250)));
    }

    // No settings folder: the platform's names, never a ports.ini in the current directory.
    void no_folder_gives_the_platform_name() {
        QTemporaryDir dir;
        // The working directory is restored before the compare, so a failed compare leaves it as
        // it was.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile file("ports.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("COM1 = /tmp/not-this-one\r\n");
        file.close();
        // An empty folder means none, and the ports.ini just written in the current directory must
        // be ignored.
        const QString device = Port_device(1, QString());
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(device, Platform_port_name(1));
    }

    // A port chosen in the dialog: its line replaced where it was, or added; every other
    // line, comments and all, as it was.
    void ports_ini_with_a_port_data() {
        // Columns are the file before, the COM number chosen, and the full text expected after.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("com");
        QTest::addColumn<QString>("after");
        // From nothing, the result is the single new line ending in CR LF.
        QTest::newRow("no file yet") << "" << 2 << "COM2 = /dev/ttyUSB0\r\n";
        QTest::newRow("added after the others")
            << "COM1 = /dev/ttyS0\r\n"
            << 2 << "COM1 = /dev/ttyS0\r\nCOM2 = /dev/ttyUSB0\r\n";
        QTest::newRow("replaced in place")
            << "# bench\r\nCOM2 = /dev/ttyACM1\r\nCOM3 = /dev/ttyS2\r\n"
            << 2 << "# bench\r\nCOM2 = /dev/ttyUSB0\r\nCOM3 = /dev/ttyS2\r\n";
        // "com2" and "COM2" both match the port; both lines go and one new line takes their place.
        QTest::newRow("twice named, once left") << "com2=/dev/a\nCOM2 = /dev/b\n"
                                                << 2 << "COM2 = /dev/ttyUSB0\r\n";
        // The last line gets its CR LF before the new line is appended after it.
        QTest::newRow("last line without its end")
            << "COM1 = /dev/ttyS0" << 4 << "COM1 = /dev/ttyS0\r\nCOM4 = /dev/ttyUSB0\r\n";
    }
    void ports_ini_with_a_port() {
        QFETCH(QString, before);
        QFETCH(int, com);
        QFETCH(QString, after);
        const std::string text = rz::Ports_ini_with(before.toStdString(), com, "/dev/ttyUSB0");
        QCOMPARE(QString::fromStdString(text), after);
        // The rewritten text must parse back to the chosen device.
        QCOMPARE(rz::Parse_ports_ini(text).at(com), std::string("/dev/ttyUSB0"));
    }
};

QTEST_APPLESS_MAIN(Test_port_names)
#include "test_port_names.moc"
