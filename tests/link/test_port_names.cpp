// COM port numbers to devices through ports.ini.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "link/port_names.h"

using namespace rz;

class Test_port_names : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("plain") << QByteArray("COM1 = /dev/ttyUSB0\n") << 1 << "/dev/ttyUSB0";
        QTest::newRow("CR LF, no spaces")
            << QByteArray("COM3=/dev/ttyACM1\r\n") << 3 << "/dev/ttyACM1";
        QTest::newRow("second line") << QByteArray("COM1 = /a\nCOM2 = /b\n") << 2 << "/b";
        QTest::newRow("not named") << QByteArray("COM1 = /a\n") << 2 << "";
        QTest::newRow("junk line skipped") << QByteArray("\x01\xff\nCOM4 = /d\n") << 4 << "/d";
        QTest::newRow("no device") << QByteArray("COM5 =\n") << 5 << "";
        QTest::newRow("not a number") << QByteArray("COMx = /e\n") << 0 << "";
    }
    void parse() {
        QFETCH(QByteArray, text);
        QFETCH(int, port);
        QFETCH(QString, device);
        const auto ports = Parse_ports_ini(std::string_view(text.constData(), text.size()));
        const auto found = ports.find(port);
        QCOMPARE(found == ports.end() ? QString() : QString::fromStdString(found->second), device);
    }

    void device_from_the_folder() {
        QTemporaryDir dir;
        QCOMPARE(Port_device(2, dir.path()), Platform_port_name(2));
        QFile file(dir.filePath("ports.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("COM2 = /tmp/sim-line\r\n");
        file.close();
        QCOMPARE(Port_device(2, dir.path()), QString("/tmp/sim-line"));
        QCOMPARE(Port_device(1, dir.path()), Platform_port_name(1));
#ifndef Q_OS_WIN
        QCOMPARE(Platform_port_name(1), QString("/dev/ttyS0"));
#endif
    }

    // No settings folder: the platform's names, never a ports.ini in the current directory.
    void no_folder_gives_the_platform_name() {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile file("ports.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("COM1 = /tmp/not-this-one\r\n");
        file.close();
        const QString device = Port_device(1, QString());
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(device, Platform_port_name(1));
    }
};

QTEST_APPLESS_MAIN(Test_port_names)
#include "test_port_names.moc"
