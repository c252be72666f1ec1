// The line's tools as the user meets them, over raduzeze-sim on a pseudo-terminal: finding the
// instruments on the bus, and the counts per address held against the simulator's own log.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <map>

#include "../support/missing_device.h"
#include "../support/modal_answer.h"
#include "app/app_controller.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "protocol/codec.h"
#include "widgets/traffic_window.h"

using namespace rz;
using rz::test::Next_modal_answer;
using rz::test::Program_folder;
using rz::test::Read;
using rz::test::Requests;
using rz::test::Strum_ini;

namespace {

QStringList Column(QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

// The status requests the simulator received, per address.
std::map<int, int> Status_requests(const test::Sim_process& sim) {
    std::map<int, int> asked;
    for (const QString& request : Requests(sim))
        if (request.mid(3, 2) == "07") ++asked[request.mid(1, 2).toInt(nullptr, 16)];
    return asked;
}

// What the statistics must show for each address, worked out from the simulator's log alone:
// every request it received, and what it sent back before the next one.
struct Expected_counts {
    long requests = 0, answered = 0, timeouts = 0, bad_lrc = 0;
    bool operator==(const Expected_counts&) const = default;
};

std::map<int, Expected_counts> Counts_from_log(const test::Sim_process& sim) {
    std::map<int, Expected_counts> counts;
    int address = 0;
    bool answered = true;
    auto close_request = [&] {
        if (address != 0 && !answered) ++counts[address].timeouts;
    };
    for (const QString& line : sim.log_lines()) {
        const QString frame = line.section(' ', -1).replace("\\r\\n", "\r\n");
        if (line.contains(" in ")) {
            close_request();
            address = frame.mid(1, 2).toInt(nullptr, 16);
            answered = false;
            ++counts[address].requests;
        } else if (line.contains(" out ") && address != 0 && !answered) {
            answered = true;
            // Stray characters before the ":" are not part of the reply.
            const std::string reply = frame.mid(frame.indexOf(':')).toStdString();
            const std::string body = reply.substr(1, reply.size() - 5);
            if (Compute_lrc(body) == reply.substr(reply.size() - 4, 2))
                ++counts[address].answered;
            else
                ++counts[address].bad_lrc;
        }
    }
    close_request();
    return counts;
}

std::map<int, Expected_counts> Counts_in_window(QTableWidget* table) {
    std::map<int, Expected_counts> counts;
    for (int row = 0; row < table->rowCount(); ++row) {
        auto number = [&](int column) { return table->item(row, column)->text().toLong(); };
        counts[int(number(0))] = {number(1), number(2), number(3), number(4)};
    }
    return counts;
}

// The frames of the simulator's log as the traffic view writes them, direction first.
QStringList Log_frames(const test::Sim_process& sim) {
    QStringList frames;
    for (const QString& line : sim.log_lines()) {
        const QString frame = line.section(' ', -1).replace("\\r", "<CR>").replace("\\n", "<LF>");
        frames << (line.contains(" in ") ? "TX " : "RX ") + frame;
    }
    return frames;
}

// The frames the traffic view shows; a time-out is a mark, not a frame.
QStringList View_frames(Traffic_window* traffic) {
    const QAbstractItemModel* model = traffic->findChild<QTableView*>()->model();
    QStringList frames;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString frame = model->index(row, 4).data().toString();
        if (!frame.isEmpty()) frames << model->index(row, 1).data().toString() + " " + frame;
    }
    return frames;
}

} // namespace

class Test_line_tools_e2e : public QObject {
    Q_OBJECT
private slots:
    void scan_finds_the_instruments_and_apply_ticks_exactly_them() {
        test::Sim_process sim(
            {"--addr", "2,5,9", "--pace", "19200", "--version", "5=47", "--weight", "9=321"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 5});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QCOMPARE(window->bus()->title(), QString("&Bus"));
        QCOMPARE(window->find_instruments()->text(), QString("&Cerca strumenti"));
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 0, 5000);

        QElapsedTimer clock;
        clock.start();
        window->find_instruments()->trigger();
        QVERIFY(app.monitor()->scan_progress());
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->scan_result(), 15000);
        // 29 silent addresses cost their time-out twice (120 ms in this folder: asked once
        // more at the end, in case a reply was lost), the rest their line time.
        QVERIFY2(clock.elapsed() < 2 * 29 * 120 + 1000,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!app.monitor()->scan_progress());

        QTableWidget* table = app.monitor()->scan_result()->table();
        QCOMPARE(Column(table, 0), (QStringList{"1", "2", "5", "9"}));
        QCOMPARE(Column(table, 1)[0], QString("no"));
        QCOMPARE(Column(table, 1)[2], QString("Versione 4.7"));
        QCOMPARE(Column(table, 2), (QStringList{"sì", "no", "sì", "no"}));
        // Every address was asked its status by the scan, a silent one once more at its end;
        // the ticked silent one is polled for its division, never for its status.
        const std::map<int, int> asked = Status_requests(sim);
        for (int address : {1, 3, 4, 6, 17, 32})
            QCOMPARE(asked.at(address), 2);

        app.monitor()->scan_result()->findChild<QPushButton*>("scan_apply")->click();
        for (int address = 1; address <= Bus_size; ++address)
            QCOMPARE(window->is_ticked(address), address == 2 || address == 5 || address == 9);
        QCOMPARE(Read(folder.dir.filePath("Strum.ini")), Strum_ini({2, 5, 9}));
        // Polling goes on, now with the instruments found.
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(9)->text(), QString("    321"), 5000);
    }

    void cancelled_scan_changes_nothing_and_stops_asking() {
        test::Sim_process sim({"--addr", "2", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        window->find_instruments()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(
            app.monitor()->scan_progress() && app.monitor()->scan_progress()->value() >= 4, 5000);
        QPushButton* cancel = app.monitor()->scan_progress()->findChild<QPushButton*>();
        QCOMPARE(cancel->text(), QString("Annulla"));
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!app.monitor()->scan_progress(), 5000);
        QVERIFY(!app.monitor()->scan_result());
        QVERIFY(window->is_ticked(1) && window->is_ticked(2) && !window->is_ticked(3));
        QCOMPARE(Read(folder.dir.filePath("Strum.ini")), Strum_ini({1, 2}));
        // Polling resumed: address 2 is asked its weight again; the scan stopped short.
        const int before = Requests(sim).size();
        QTRY_VERIFY_WITH_TIMEOUT(Requests(sim).size() > before + 4, 5000);
        const std::map<int, int> asked = Status_requests(sim);
        QVERIFY(!asked.contains(20));
    }

    void scan_without_a_port_says_so_and_changes_nothing() {
        Program_folder folder(rz::test::Missing_device(), {3});
        App_controller app(folder.path());
        Next_modal_answer wrong_port("");
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(wrong_port.answered(), 5000);

        QString told;
        Next_modal_answer no_line(
            "", [&](QWidget* modal) { told = qobject_cast<QMessageBox*>(modal)->text(); });
        app.monitor()->window()->find_instruments()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(no_line.answered(), 5000);
        QVERIFY2(told.startsWith("La ricerca non è possibile: " + rz::test::Missing_device()),
                 qPrintable(told));
        QVERIFY(told.endsWith("Nulla è stato cambiato."));
        QVERIFY(!app.monitor()->scan_result());
        QCOMPARE(Read(folder.dir.filePath("Strum.ini")), Strum_ini({3}));
    }

    // Lost replies and replies with a wrong LRC, at random, on three instruments, and an
    // address with no instrument: once polling stops, every count in the window is the one
    // the simulator's log gives.
    void statistics_match_the_simulator_log() {
        test::Sim_process sim({"--addr", "1-3", "--pace", "19200", "--drop", "0.1", "--corrupt",
                               "0.1", "--garbage", "0.1", "--seed", "7"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3, 4});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QCOMPARE(window->line_statistics()->text(), QString("&Statistiche di linea"));
        window->line_statistics()->trigger();
        Statistics_window* statistics = app.monitor()->statistics_window();
        QVERIFY(statistics && statistics->isVisible());
        QCOMPARE(statistics->windowTitle(), QString("Statistiche di linea"));
        QTableWidget* table = statistics->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() == 4 && table->item(0, 1)->text().toInt() > 40,
                                 15000);

        for (int address = 1; address <= 4; ++address)
            window->Check1(address)->click();
        // Polling stops after the pass in hand; its batch brings the last counts.
        QTRY_COMPARE_WITH_TIMEOUT(Counts_in_window(table), Counts_from_log(sim), 10000);
        const auto counts = Counts_in_window(table);
        QCOMPARE(counts.at(4).requests, counts.at(4).timeouts);
        long bad = 0, lost = 0;
        for (int address = 1; address <= 3; ++address) {
            bad += counts.at(address).bad_lrc;
            lost += counts.at(address).timeouts;
        }
        QVERIFY(bad > 0 && lost > 0);
        // The response times of the answering instruments are there and make sense at 19200
        // baud: a reply takes its characters' time, at least 6 ms for a status reply.
        QVERIFY(table->item(0, 9)->text().toDouble() > 5.0);
        QVERIFY(table->item(0, 10)->text().toDouble() >= table->item(0, 9)->text().toDouble());
        QVERIFY(!table->item(0, 11)->text().isEmpty());

        statistics->reset_button()->click();
        window->Check1(1)->click();
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() == 1 && table->item(0, 1)->text().toInt() > 0,
                                 5000);
    }

    // Lost replies and bad LRCs on the line: the traffic view holds the frames the simulator
    // logged, each in its place, the refused replies marked.
    void traffic_holds_the_frames_the_simulator_logged() {
        test::Sim_process sim({"--addr", "1,2", "--pace", "19200", "--drop", "0.2", "--corrupt",
                               "0.2", "--seed", "3"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QCOMPARE(window->line_traffic()->text(), QString("&Traffico di linea"));
        window->line_traffic()->trigger();
        Traffic_window* traffic = app.traffic();
        QVERIFY(traffic && traffic->isVisible());
        QCOMPARE(traffic->windowTitle(), QString("Traffico di linea"));
        QTRY_VERIFY_WITH_TIMEOUT(traffic->kept_count() > 80, 15000);
        for (int address = 1; address <= 3; ++address)
            window->Check1(address)->click();
        QTRY_COMPARE_WITH_TIMEOUT(View_frames(traffic), Log_frames(sim), 10000);

        const QAbstractItemModel* model = traffic->findChild<QTableView*>()->model();
        int refused = 0, timeouts = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString outcome = model->index(row, 5).data().toString();
            refused += outcome.contains("bad LRC");
            timeouts += outcome.contains("time-out");
        }
        QVERIFY(refused > 0 && timeouts > 0);
    }
};

QTEST_MAIN(Test_line_tools_e2e)
#include "test_line_tools_e2e.moc"
