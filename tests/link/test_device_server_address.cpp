// Device server addresses as ports.ini, the serial-port dialog and --port give them.
#include <QTemporaryDir>
#include <QTest>

#include "link/device_server_address.h"
#include "link/port_names.h"

using namespace rz;
using Protocol = Device_server_address::Protocol;

// Checks that strings naming a device server are recognised, split into protocol, host and port,
// or refused with a reason.
class Test_device_server_address : public QObject {
    Q_OBJECT
private slots:
    // The protocol is carried as int so the column needs no Qt metatype for Protocol.
    void well_formed_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("protocol");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("raw, IPv4")
            << "tcp://192.168.1.20:4001" << int(Protocol::Raw_tcp) << "192.168.1.20" << 4001;
        QTest::newRow("telnet, name") << "rfc2217://gateway-3.plant.local:2217"
                                      << int(Protocol::Rfc2217) << "gateway-3.plant.local" << 2217;
        // The host comes back without its brackets.
        QTest::newRow("IPv6 in brackets")
            << "tcp://[fe80::1:2]:23" << int(Protocol::Raw_tcp) << "fe80::1:2" << 23;
        QTest::newRow("IPv6 loopback")
            << "rfc2217://[::1]:65535" << int(Protocol::Rfc2217) << "::1" << 65535;
        // The scheme matches regardless of case.
        QTest::newRow("scheme in capitals")
            << "TCP://localhost:1" << int(Protocol::Raw_tcp) << "localhost" << 1;
    }
    void well_formed() {
        QFETCH(QString, device);
        QFETCH(int, protocol);
        QFETCH(QString, host);
        QFETCH(int, port);
        // Recognition comes before parsing; every row here and in malformed passes it.
        QVERIFY(Is_device_server_name(device));
        const Device_server_parse parsed = Parse_device_server(device);
        // On failure, the error text is printed as the reason.
        QVERIFY2(parsed.address, qPrintable(parsed.error));
        QCOMPARE(int(parsed.address->protocol), protocol);
        QCOMPARE(parsed.address->host, host);
        QCOMPARE(int(parsed.address->port), port);
    }

    // Each refusal says what is wrong, so the message naming the address can tell the user.
    void malformed_data() {
        // reason is matched only as the start of the error, so a message may go on with more
        // detail.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no port") << "tcp://gateway"
                                 << "no port after the host";
        QTest::newRow("empty port") << "tcp://gateway:"
                                    << "the port must be a number";
        // Out-of-range ports share the number message with non-digits and with a path after the
        // port.
        QTest::newRow("port 0") << "tcp://gateway:0"
                                << "the port must be a number";
        QTest::newRow("port too big") << "tcp://gateway:65536"
                                      << "the port must be a number";
        QTest::newRow("port with letters") << "tcp://gateway:40a1"
                                           << "the port must be a number";
        QTest::newRow("path after port") << "tcp://gateway:4001/x"
                                         << "the port must be a number";
        QTest::newRow("no host") << "rfc2217://:4001"
                                 << "no host before the port";
        // A bare IPv6 has colons the parser cannot tell from the port separator, so it is refused
        // with a pointer to brackets.
        QTest::newRow("IPv6 bare") << "tcp://fe80::1:4001"
                                   << "an IPv6 address goes in brackets";
        // Brackets are reserved for IPv6; an IPv4 inside them is refused.
        QTest::newRow("IPv4 in brackets") << "tcp://[10.0.0.1]:4001"
                                          << "not an IPv6 address";
        QTest::newRow("space in host") << "tcp://my gateway:4001"
                                       << "not a host name";
        // A user part with "@" is not taken apart; the whole host is refused.
        QTest::newRow("user part") << "tcp://me@gateway:4001"
                                   << "not a host name";
        QTest::newRow("empty label") << "tcp://gateway..local:4001"
                                     << "not a host name";
    }
    void malformed() {
        QFETCH(QString, device);
        QFETCH(QString, reason);
        // Malformed addresses are still recognised as addresses, so they get a reason instead of
        // being opened as serial devices.
        QVERIFY(Is_device_server_name(device));
        const Device_server_parse parsed = Parse_device_server(device);
        QVERIFY(!parsed.address);
        QVERIFY2(parsed.error.startsWith(reason), qPrintable(parsed.error));
    }

    // Serial ports keep their names, whatever they look like.
    void serial_names_are_not_addresses_data() {
        // Rows that look partly like addresses but do not start with a scheme and "://" must stay
        // serial names.
        QTest::addColumn<QString>("device");
        QTest::newRow("linux") << "/dev/ttyUSB0";
        QTest::newRow("windows") << "COM3";
        QTest::newRow("a path with a colon") << "/tmp/tcp://x:1";
        QTest::newRow("scheme without slashes") << "tcp:gateway:4001";
    }
    void serial_names_are_not_addresses() {
        QFETCH(QString, device);
        QVERIFY(!Is_device_server_name(device));
        // Parsing a serial name gives no address either.
        QVERIFY(!Parse_device_server(device).address);
    }

    // ports.ini carries an address as it carries a device path.
    void ports_ini_names_a_device_server() {
        // Ports_ini_with adds the COM2 line to the existing COM1 text, and Port_device then reads
        // the file from the folder.
        QTemporaryDir dir;
        const std::string text =
            Ports_ini_with("COM1 = /dev/ttyUSB0\r\n", 2, "rfc2217://[2001:db8::7]:4002");
        QFile file(dir.filePath("ports.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        file.close();
        // The address comes back verbatim, brackets and port included.
        QCOMPARE(Port_device(2, dir.path()), QString("rfc2217://[2001:db8::7]:4002"));
        QCOMPARE(Port_device(1, dir.path()), QString("/dev/ttyUSB0"));
    }
};

QTEST_GUILESS_MAIN(Test_device_server_address)
#include "test_device_server_address.moc"
