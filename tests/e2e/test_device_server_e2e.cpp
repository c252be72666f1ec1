// The program and raduzeze-bus through ser2net on the loopback, in raw TCP and in RFC 2217
// mode, with the simulated instruments on the pseudo-terminal behind it: the monitor's texts,
// a setup write with its acknowledgement, a backup byte for byte the same as over the
// pseudo-terminal, polling that comes back after the server restarts, and addresses that
// cannot be had refused with their reason and nothing sent.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>

#include "../support/plant_set.h"
#include "bus_program.h"
#include "files/setup_file.h"
#include "ser2net_process.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;
using Mode = Ser2net_process::Mode;

// Runs each scenario once per ser2net mode, raw TCP and RFC 2217, because every test slot has a
// _data slot that calls Modes(). Each test starts a Sim_process, puts a Ser2net_process in front
// of its link and hands the server's address to a Program_folder, so the windows or raduzeze-bus
// reach the simulated instruments through the loopback gateway. The checks then look at the window
// texts, the bus's exit codes and output, and the requests the simulator logged. Declaring Mode as
// a metatype is what lets addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(Ser2net_process::Mode)

namespace {

// One column and two rows, so each test using this runs twice, once per mode.
void Modes() {
    QTest::addColumn<Mode>("mode");
    QTest::newRow("raw TCP") << Mode::Raw;
    QTest::newRow("RFC 2217") << Mode::Rfc2217;
}

// The backup's files but its log's first two lines (the date and the program's version).
std::map<QString, QByteArray> Backup_files(const QString& folder) {
    // Keyed by file name, so two folders compare equal whatever order entryList gives.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QByteArray text = Read(QDir(folder).filePath(name));
        // Cuts from the end of the second line, keeping its CRLF: in "d\r\nv\r\nrest" the first
        // CRLF is at 1, the search from 3 finds 4, and mid(4) gives "\r\nrest".
        if (name == "backup.txt") text = text.mid(text.indexOf("\r\n", text.indexOf("\r\n") + 2));
        files[name] = text;
    }
    return files;
}

} // namespace

class Test_device_server_e2e : public QObject {
    Q_OBJECT
private slots:
    void monitor_texts_data() { Modes(); }
    void monitor_texts() {
        QFETCH(Mode, mode);
        Sim_process sim({"--addr", "1,2", "--pace", "19200", "--div", "1=5", "--div", "2=12",
                         "--weight", "1=1234", "--weight", "2=37"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        // Address 5 is configured but not simulated, so its cell is the one expected to reach the
        // error mark.
        Program_folder folder(server.address(), {1, 2, 5});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        // The long wait is for address 5's error mark; cells 1 and 2 are then checked without
        // retrying.
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(5)->text(), QString(" ERRORE"), 15000);
        // Weight 1234 with division code 5 must show as "  61.70", and weight 37 with code 12 as "
        // 370".
        QCOMPARE(window->Peso(1)->text(), QString("  61.70"));
        QCOMPARE(window->Peso(2)->text(), QString("    370"));
        QVERIFY(!window->Line_status()->isVisible());
        // The frames as the simulator's log writes them, with CR and LF escaped.
        const QStringList expected = {":0103105000019B\\r\\n", ":0107F8\\r\\n",
                                      ":010400000001FA\\r\\n"};
        // Only the opening requests are compared, so later polling cannot spoil the check.
        QCOMPARE(Requests(sim).mid(0, expected.size()), expected);
    }

    void setup_write_is_acknowledged_data() { Modes(); }
    void setup_write_is_acknowledged() {
        QFETCH(Mode, mode);
        Sim_process sim({"--addr", "6", "--pace", "19200", "--weight", "6=12"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        Program_folder folder(server.address(), {6});
        App_controller app(folder.path());
        app.start();
        QTRY_COMPARE_WITH_TIMEOUT(app.monitor()->window()->Peso(6)->text(), QString("     12"),
                                  5000);
        Form1* window = Open_setup(app, 6);
        QVERIFY(window);
        window->Command1()->click();
        // The third tab holds Filtro; waiting for "5" means the block has been read before
        // editing.
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
        auto* filtro = window->control<QLineEdit>("Filtro");
        filtro->setFocus();
        // Selecting first makes the typed "7" replace the value rather than append to it.
        filtro->selectAll();
        QTest::keyClicks(filtro, "7");
        // Shape10 marks an edit not yet sent.
        QVERIFY(window->control("Shape10")->isVisible());
        window->control<QPushButton>("Command13")->click();
        // The marker goes out on the acknowledgement, and the block read back holds the value.
        QTRY_VERIFY_WITH_TIMEOUT(!window->control("Shape10")->isVisible(), 3000);
        // Exactly one write of the block, so the click did not resend it.
        QCOMPARE(Sent(sim, "1011000005"), 1);
        // Two reads of the block: the one that filled the tab and the one after the write.
        QTRY_COMPARE_WITH_TIMEOUT(Requests(sim).filter(":060311000005").size(), 2, 3000);
        QCOMPARE(Field(window, "Filtro"), QString("7"));
        // Armed before closing, so the dialog the close raises is answered with OKButton.
        Next_modal_answer leave("OKButton");
        window->close();
        // The monitor coming back shows the setup window really closed.
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }

    void backup_is_the_same_as_over_the_serial_port_data() { Modes(); }
    void backup_is_the_same_as_over_the_serial_port() {
        QFETCH(Mode, mode);
        Sim_process sim({"--addr", "1,3", "--pace", "19200", "--div", "3=8"});
        QVERIFY(sim.started());
        // This folder points straight at the pseudo-terminal, giving the reference backup without
        // the gateway.
        Program_folder folder(sim.link(), {1, 3}, 1);
        QTemporaryDir files;
        const QString local = files.filePath("local");
        QCOMPARE(Run_bus(folder, {"backup", "--dir", local}).exit_code, 0);

        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        const QString remote = files.filePath("remote");
        // --port sends the same backup through the server instead of the folder's line.
        const Bus_run run =
            Run_bus(folder, {"--port", server.address(), "backup", "--dir", remote});
        QCOMPARE(run.exit_code, 0);
        const auto expected = Backup_files(local);
        // Three files, so two empty folders cannot pass as equal.
        QCOMPARE(expected.size(), std::size_t(3));
        QVERIFY(Backup_files(remote) == expected);
    }

    void polling_resumes_after_the_server_restarts_data() { Modes(); }
    // The gateway restarts: the cells reach their error mark while it is away, the status line
    // says so, and the weights come back by themselves.
    void polling_resumes_after_the_server_restarts() {
        QFETCH(Mode, mode);
        Sim_process sim(
            {"--addr", "1,2", "--pace", "19200", "--weight", "1=11", "--weight", "2=22"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        Program_folder folder(server.address(), {1, 2});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(2)->text(), QString("     22"), 5000);

        // Stopped while the window is polling, to see the line's loss reported.
        QVERIFY(server.stop());
        QTRY_VERIFY_WITH_TIMEOUT(window->Line_status()->isVisible(), 3000);
        // The status line must begin with the port and the server's address; the actual text is
        // printed on failure.
        QVERIFY2(window->Line_status()->text().startsWith("Porta COM1 (" + server.address()),
                 qPrintable(window->Line_status()->text()));
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(1)->text(), QString(" ERRORE"), 15000);
        QCOMPARE(window->Peso(2)->text(), QString(" ERRORE"));

        // The count before restarting, so any growth proves polling came back without a user
        // action.
        const int asked = Requests(sim).size();
        QVERIFY(server.start());
        QTRY_VERIFY_WITH_TIMEOUT(Requests(sim).size() > asked, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(1)->text(), QString("     11"), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(2)->text(), QString("     22"), 3000);
        // Once the weights are back, the status line must be hidden again.
        QVERIFY(!window->Line_status()->isVisible());
    }

    void a_restore_cut_short_is_reported_group_by_group_data() { Modes(); }
    // The server goes away while the parameters' block is on the line: the groups before it
    // were written, the rest not, and the report says the line was lost, as for a pulled
    // adapter.
    void a_restore_cut_short_is_reported_group_by_group() {
        QFETCH(Mode, mode);
        // The reply delay leaves time to stop the server while a block is still on the line.
        Sim_process sim({"--addr", "3", "--pace", "19200", "--delay", "20"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        Program_folder folder(server.address(), {3}, 1);
        QTemporaryDir files;
        const QString plant = files.filePath("plant.stp");
        Write(plant,
              QByteArray::fromStdString(Compose_setup_file(Plant_set(3), Language::English)));
        Bus_process bus;
        QVERIFY(
            bus.start({"--settings", folder.path(), "restore", "--address", "3", "--file", plant}));
        // Stop as soon as the parameters' block has gone out once.
        QTRY_VERIFY_WITH_TIMEOUT(Sent(sim, "101100") == 1, 20000);
        QVERIFY(server.stop());
        const Bus_run run = bus.finish();
        QCOMPARE(run.exit_code, 3);
        // One line per group of the restore.
        QCOMPARE(run.out.size(), 8);
        QStringList outcomes;
        for (const QString& line : run.out)
            outcomes << line.section('\t', 1);
        QCOMPARE(outcomes.mid(0, 4), QStringList(4, "ok"));
        const qsizetype first_unwritten = outcomes.indexOf("not written");
        // The first four groups are ok and the fifth, the one cut off, must not read "not
        // written"; a missing "not written" gives -1 and fails here too.
        QVERIFY2(first_unwritten >= 5, qPrintable(outcomes.join(',')));
        // Every group from the first "not written" on is unwritten: starting at 5, that makes the
        // last three.
        QCOMPARE(outcomes.mid(first_unwritten), QStringList(8 - first_unwritten, "not written"));
        QVERIFY2(run.err.contains("the line was lost"), qPrintable(run.err));
    }

    // An address that cannot be had: exit 2, the address and the reason said, nothing sent.
    void bad_addresses_are_refused_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("says");
        // 99999 is beyond the largest TCP port, 65535.
        QTest::newRow("malformed") << "tcp://127.0.0.1:99999"
                                   << "the port must be a number";
        QTest::newRow("IPv6 without brackets") << "rfc2217://::1:4001"
                                               << "in brackets";
        QTest::newRow("unknown host") << "tcp://no-such-gateway.invalid:4001"
                                      << "not found";
        // The @ markers are replaced with real ports before the run.
        QTest::newRow("refused") << "tcp://127.0.0.1:@free"
                                 << "refused";
        QTest::newRow("RFC 2217 asked of a raw server") << "rfc2217://127.0.0.1:@raw"
                                                        << "no answer to the RFC 2217 negotiation";
        QTest::newRow("RFC 2217 server that never answers")
            << "rfc2217://127.0.0.1:@silent"
            << "no answer to the RFC 2217 negotiation";
    }
    void bad_addresses_are_refused() {
        QFETCH(QString, port);
        QFETCH(QString, says);
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Ser2net_process raw(sim.link(), Mode::Raw);
        QVERIFY(raw.started());
        // Listens but never reads or answers, so an RFC 2217 client gets nothing back.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // A free port has no listener, so connecting to it is refused.
        port.replace("@free", QString::number(Free_loopback_port()));
        port.replace("@raw", QString::number(raw.port()));
        port.replace("@silent", QString::number(silent.serverPort()));
        // The folder's own line is the pseudo-terminal; --port overrides it for the run.
        Program_folder folder(sim.link(), {1}, 1);
        const Bus_run run = Run_bus(folder, {"--port", port, "scan"});
        QCOMPARE(run.exit_code, 2);
        QVERIFY2(run.err.startsWith("raduzeze-bus: cannot open " + port + ": "),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(says, Qt::CaseInsensitive), qPrintable(run.err));
        QCOMPARE(run.out, QStringList{});
        // Nothing reached the simulator, not even through the raw server in the "@raw" row.
        QCOMPARE(Requests(sim), QStringList{});
    }
};

// QTEST_MAIN builds a full application object, which the widgets need.
QTEST_MAIN(Test_device_server_e2e)
#include "test_device_server_e2e.moc"
