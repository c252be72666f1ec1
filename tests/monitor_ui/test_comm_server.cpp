// The serial-port dialog's device server field: the address typed, "Test" connecting to ser2net
// on the loopback and saying what it found or why not, OK refusing a malformed address and
// handing a good one over for ports.ini.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "monitor/comm_dialog.h"
#include "ser2net_process.h"
#include "sim_process.h"

using rz::test::Ser2net_process;
using rz::test::Sim_process;

namespace {

QString Tested(rz::Comm& dialog, const QString& address) {
    auto* field = dialog.findChild<QLineEdit*>("ServerAddress");
    field->clear();
    QTest::keyClicks(field, address);
    QTest::mouseClick(dialog.findChild<QPushButton*>("TestServer"), Qt::LeftButton);
    return dialog.findChild<QLabel*>("ServerFound")->text();
}

} // namespace

class Test_comm_server : public QObject {
    Q_OBJECT
private slots:
    void test_says_what_it_found() {
        Sim_process sim({"--addr", "1"});
        QVERIFY(sim.started());
        Ser2net_process raw(sim.link(), Ser2net_process::Mode::Raw);
        QVERIFY(raw.started());
        rz::Comm dialog(1, rz::Language::English);
        QCOMPARE(Tested(dialog, raw.address()), QString("Connected: 127.0.0.1:%1").arg(raw.port()));
        QVERIFY(raw.stop());

        Ser2net_process telnet(sim.link(), Ser2net_process::Mode::Rfc2217);
        QVERIFY(telnet.started());
        QCOMPARE(Tested(dialog, telnet.address()),
                 QString("Connected: 127.0.0.1:%1, RFC 2217: 19200 baud, 8 data bits, no parity, "
                         "1 stop bit")
                     .arg(telnet.port()));
        QVERIFY(sim.sent_frames().isEmpty());
    }

    void test_says_why_not_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("says");
        const QString free = QString::number(rz::test::Free_loopback_port());
        QTest::newRow("refused") << "tcp://127.0.0.1:" + free
                                 << "No connection: tcp://127.0.0.1:" + free +
                                        ": the server refuses the connection (";
        QTest::newRow("malformed") << "rfc2217://gateway"
                                   << "No connection: rfc2217://gateway: not a valid address "
                                      "(no port after the host";
    }
    void test_says_why_not() {
        QFETCH(QString, address);
        QFETCH(QString, says);
        rz::Comm dialog(1, rz::Language::English);
        const QString told = Tested(dialog, address);
        QVERIFY2(told.startsWith(says), qPrintable(told));
    }

    // OK with a malformed address keeps the dialog open and says why; a good one is the
    // device for the chosen COM number, before any machine port.
    void ok_takes_only_a_well_formed_address() {
        rz::Comm dialog(2, rz::Language::Italian);
        dialog.show();
        auto* field = dialog.findChild<QLineEdit*>("ServerAddress");
        QTest::keyClicks(field, "tcp://[fe80::1]");
        dialog.OKButton()->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.confirmed());
        QVERIFY(dialog.findChild<QLabel*>("ServerFound")
                    ->text()
                    .startsWith("Nessuna connessione: tcp://[fe80::1]: indirizzo non valido ("));
        QTest::keyClicks(field, ":4001");
        dialog.OKButton()->click();
        QVERIFY(dialog.confirmed());
        QCOMPARE(dialog.chosen_device(), QString("tcp://[fe80::1]:4001"));
        QCOMPARE(dialog.com_number(), 2);
    }

    // A COM number that ports.ini points at a server shows its address as such.
    void a_server_in_ports_ini_shows_as_network() {
        QTemporaryDir folder;
        QFile ports(folder.filePath("ports.ini"));
        QVERIFY(ports.open(QIODevice::WriteOnly));
        ports.write("COM4 = rfc2217://gw:4001\r\n");
        ports.close();
        rz::Comm dialog(4, rz::Language::English, nullptr, folder.path());
        QCOMPARE(dialog.findChild<QLabel*>("Device4")->text(),
                 QString("rfc2217://gw:4001 (network)"));
    }
};

QTEST_MAIN(Test_comm_server)
#include "test_comm_server.moc"
