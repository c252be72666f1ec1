// The write journal over the real line to raduzeze-sim: a setup session (a Send taken, a Send
// the instrument refuses six times, the store on leaving), a restore by raduzeze-bus and a
// console write. Every write frame in the simulator's log is counted by exactly one journal
// line, with an outcome its replies bear out, and no journal line counts a frame the line
// never carried. The console's decoded values are the setup window's fields. The console
// window borrows the monitor's line (its frames in the line tap), journals its write, and
// sends nothing while the setup window holds the line.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include "../support/journal_check.h"
#include "../support/plant_set.h"
#include "bus_program.h"
#include "files/setup_file.h"
#include "link/line_tap.h"
#include "monitor/console_window.h"
#include "settings/journal_file.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

// A frame as the simulator's log writes it, its line end and control characters escaped.
std::string Unescaped(QString frame) {
    frame.replace("\\r", "\r").replace("\\n", "\n");
    return frame.toStdString();
}

// Each request the simulator took in, with the reply it sent straight after (none: empty).
std::vector<Sent_frame> Sim_exchanges(const Sim_process& sim) {
    std::vector<Sent_frame> exchanges;
    for (const QString& line : sim.log_lines()) {
        const std::string frame = Unescaped(line.section(' ', -1));
        if (line.contains(" in "))
            exchanges.push_back({frame, {}});
        else if (line.contains(" out ") && !exchanges.empty() && exchanges.back().reply.empty())
            exchanges.back().reply = frame;
    }
    return exchanges;
}

std::vector<Journal_line> Journal_of(const Program_folder& folder) {
    const QDate today = QDate::currentDate();
    return Read_journal(folder.path(), today.addDays(-1), today.addDays(1));
}

int Lines_from(const std::vector<Journal_line>& lines, const QString& source) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Journal_line& l) { return l.source == source; }));
}

void Type_into(Form1* window, const char* name, const QString& text) {
    auto* field = window->control<QLineEdit>(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class Test_journal_e2e : public QObject {
    Q_OBJECT
private slots:
    void every_write_frame_has_its_journal_line() {
        Sim_process sim({"--addr", "1-2", "--pace", "19200", "--refuse", "1=2000"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2}, 1);
        QStringList shown; // the parameters as the setup window shows them
        {
            App_controller app(folder.path());
            app.start();
            QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
            Form1* window = Open_setup(app, 1);
            QVERIFY(window);
            window->Command1()->click();
            window->SSTab1()->setCurrentIndex(2);
            QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("5"), 3000);
            Type_into(window, "Filtro", "7");
            window->control<QPushButton>("Command13")->click();
            QTRY_COMPARE_WITH_TIMEOUT(window->outcome(), QString("Parameters written"), 3000);
            QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Filtro"), QString("7"), 3000);
            for (const char* name : {"Filtro", "Stabilità", "Autozero", "Inseguimento", "ZeroBand"})
                shown << Field(window, name);

            window->SSTab1()->setCurrentIndex(3);
            QTRY_VERIFY_WITH_TIMEOUT(!Requests(sim).filter(":010320000008").isEmpty(), 3000);
            // The block read, its read mark reaches the window with the pass's batch.
            const int from = app.setup()->passes();
            QTRY_VERIFY_WITH_TIMEOUT(app.setup()->passes() >= from + 2, 5000);
            Type_into(window, "Iste1", "3");
            QVERIFY(window->control<QPushButton>("Command14")->isEnabled());
            window->control<QPushButton>("Command14")->click();
            QTRY_VERIFY_WITH_TIMEOUT(window->outcome().contains("after 6 tries"), 8000);

            Next_modal_answer leave("OKButton");
            window->close();
            QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        }
        QTemporaryDir files;
        const QString plant = files.filePath("plant.stp");
        Write(plant, QByteArray::fromStdString(Compose_setup_file(Plant_set(2), Language::English)));
        QCOMPARE(Run_bus(folder, {"restore", "--address", "2", "--file", plant}).exit_code, 0);
        const Bus_run written =
            Run_bus(folder, {"write", "--address", "2", "--register", "0x1100", "--value", "3", "--yes"});
        QCOMPARE(written.exit_code, 0);
        QCOMPARE(written.out, QStringList{"acknowledged (1 try)"});

        const Bus_run read =
            Run_bus(folder, {"read", "--address", "1", "--register", "0x1100", "--count", "5"});
        QCOMPARE(read.exit_code, 0);
        QCOMPARE(read.out.size(), 5);
        QStringList decoded;
        for (const QString& row : read.out)
            decoded << row.section('\t', 5);
        QCOMPARE(decoded, shown);

        const std::vector<Journal_line> journal = Journal_of(folder);
        const QStringList mismatches = Journal_mismatches(Sim_exchanges(sim), journal);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("\n")));
        QVERIFY(Lines_from(journal, "setup window") >= 4);
        QVERIFY(Lines_from(journal, "raduzeze-bus restore") >= 7);
        QCOMPARE(Lines_from(journal, "raduzeze-bus write"), 1);
        const auto refused = std::find_if(journal.begin(), journal.end(), [](const Journal_line& l) {
            return l.reg == 0x2000 && l.address == 1;
        });
        QVERIFY(refused != journal.end());
        QCOMPARE(refused->outcome, QString("refused: exception 04, device failure (6 tries)"));
        QCOMPARE(refused->group, QString("Relay Outputs"));
        // The console read the register before it wrote it: the restore's filter, 7.
        QCOMPARE(journal.back().before, QString("0007"));
        QCOMPARE(journal.back().after, QString("0003"));
    }


    void the_console_window_borrows_the_monitors_line() {
        Sim_process sim({"--addr", "3", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {3}, 1);
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        app.monitor()->window()->register_console()->trigger();
        Console_window* console = app.console();
        QVERIFY(console && console->isVisible());
        console->findChild<QSpinBox*>("address")->setValue(3);
        console->findChild<QLineEdit*>("start")->setText("0x1100");
        console->findChild<QSpinBox*>("count")->setValue(2);
        const std::uint64_t tapped = app.tap().last_number();
        QSignalSpy answered(console, &Console_window::answered);
        console->findChild<QPushButton*>("read")->click();
        QVERIFY(answered.wait(5000));
        QCOMPARE(console->rows()->rowCount(), 2);
        QCOMPARE(console->rows()->item(0, 6)->text(), QString("5"));
        bool in_tap = false;
        for (const Tapped_frame& frame : app.tap().since(tapped))
            in_tap = in_tap || frame.bytes.rfind(":030311000002", 0) == 0;
        QVERIFY(in_tap);

        console->set_confirm([](QWidget*, const QString&) { return true; });
        console->findChild<QLineEdit*>("values")->setText("6");
        console->findChild<QPushButton*>("write")->click();
        QVERIFY(answered.wait(5000));
        QCOMPARE(console->outcome(), QString("The write was acknowledged by the instrument."));
        app.flush_journal();
        const std::vector<Journal_line> journal = Journal_of(folder);
        QCOMPARE(journal.size(), std::size_t(1));
        QCOMPARE(journal.front().source, QString("console"));
        QCOMPARE(journal.front().before, QString("0005"));
        QCOMPARE(journal.front().outcome, QString("acknowledged (1 try)"));

        Form1* window = Open_setup(app, 3);
        QVERIFY(window);
        const int writes = Sent(sim, "061100");
        console->write();
        QCOMPARE(console->outcome().left(20), QString("The line is not free"));
        QCOMPARE(Sent(sim, "061100"), writes);
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
    }
};

QTEST_MAIN(Test_journal_e2e)
#include "test_journal_e2e.moc"
