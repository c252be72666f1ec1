// The register console's window against the in-process instrument: a read shown decoded, a
// read repeated until it fails, a write confirmed with its frame and register and journaled,
// and what is refused before anything is sent (a register out of range, a value over 65535,
// a line that cannot be lent).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "../support/journal_check.h"
#include "monitor/console_window.h"
#include "sim/model/bus_model.h"
#include "sim/model/instrument_model.h"
#include "sim/model/sim_link.h"

using namespace rz;
using namespace rz::test;

namespace {

// The bus address the simulated instrument is added at; the constructor also puts it in the
// window's address box, so every request in these tests goes to it.
constexpr int Address = 4;

// The instrument behind a line that the console borrows; each lending counted.
struct Bench {
    sim::Bus_model bus;
    // Declared after bus and before line because members are built in order: the reference needs
    // the bus to exist, and the line is built over the same bus.
    sim::Instrument_model& instrument = bus.add(Address);
    sim::Sim_link line{bus};
    Memory_journal journal;
    // Counts only lendings whose task ran; a test that expects 0 shows the window refused before
    // borrowing the line.
    int lent = 0;
    // When false, the lender returns false without running the task, the way a line held elsewhere
    // would answer.
    bool free = true;
    QString asked; // the confirmation's text
    // The answer the confirmation gives; false declines the write before the line is borrowed.
    bool agree = true;
    // The window borrows the line through this function, which runs the task right away on the
    // simulated line and ignores the int it returns, so a lending is over by the time it returns
    // true.
    Console_window window{[this](std::function<int(Link&)> task) {
                              if (!free) return false;
                              ++lent;
                              task(line);
                              return true;
                          },
                          &journal, 100, Language::English};
    Bench() {
        line.set_clock_running(false);
        // Replaces the confirmation dialog: it keeps the text it was shown and answers with agree,
        // so no modal window blocks the test.
        window.set_confirm([this](QWidget*, const QString& text) {
            asked = text;
            return agree;
        });
        window.findChild<QSpinBox*>("address")->setValue(Address);
    }
    // Clearing first makes the field hold exactly the typed text, since key clicks add to whatever
    // is already there.
    void type(const char* name, const QString& text) {
        auto* field = window.findChild<QLineEdit*>(name);
        field->clear();
        QTest::keyClicks(field, text);
    }
    // An empty cell gives "(none)" instead of a null item, so a failed comparison shows a readable
    // value.
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = window.rows()->item(row, column);
        return item ? item->text() : QString("(none)");
    }
};

} // namespace

class Test_console_window : public QObject {
    Q_OBJECT
private slots:
    // Five registers from 0x1100: row 0 holds the address, the raw word 7 in four hex digits, its
    // table and name, and 7 in decimal; a read writes nothing to the journal.
    void a_read_is_shown_decoded() {
        Bench bench;
        bench.instrument.set_holding(0x1100, 7);
        bench.type("start", "0x1100");
        bench.window.findChild<QSpinBox*>("count")->setValue(5);
        QSignalSpy answered(&bench.window, &Console_window::answered);
        QTest::mouseClick(bench.window.findChild<QPushButton*>("read"), Qt::LeftButton);
        QVERIFY(answered.wait(2000));
        QCOMPARE(bench.window.rows()->rowCount(), 5);
        QCOMPARE(bench.cell(0, 0), QString("0x1100"));
        QCOMPARE(bench.cell(0, 1), QString("0007"));
        QCOMPARE(bench.cell(0, 4), QString("Parameters"));
        QCOMPARE(bench.cell(0, 5), QString("Filtro (FILTER)"));
        QCOMPARE(bench.cell(0, 6), QString("7"));
        QVERIFY(bench.journal.lines.empty());
    }

    // Status flags 0x04 read through the third table entry, where writing is disabled; the bit's
    // meaning must appear in the decoded cell.
    void the_status_byte_by_its_bits() {
        Bench bench;
        bench.instrument.set_status_flags(0x04);
        bench.window.findChild<QComboBox*>("table")->setCurrentIndex(2);
        QVERIFY(!bench.window.findChild<QPushButton*>("write")->isEnabled());
        QSignalSpy answered(&bench.window, &Console_window::answered);
        bench.window.read();
        QVERIFY(answered.wait(2000));
        QCOMPARE(bench.window.rows()->rowCount(), 1);
        QVERIFY2(bench.cell(0, 6).contains("stable"), qPrintable(bench.cell(0, 6)));
    }

    void refused_before_anything_is_sent_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QString>("told");
        QTest::newRow("register out of range") << "70000" << "" << false
                                               << "A register goes from 0 to 65535";
        // With a count of 2, 0xFFFF would also need register 0xFFFF + 1 = 65536, past the last
        // one.
        QTest::newRow("range past the last register") << "0xFFFF" << "" << false
                                                      << "A register goes from 0 to 65535";
        QTest::newRow("value over 65535") << "0x1100" << "65536" << true
                                          << "A value goes from 0 to 65535";
        // Seventeen values is one more than the limit of 16 registers a write takes.
        QTest::newRow("17 values") << "0x1100" << "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"
                                   << true << "From 1 to 16 registers";
        QTest::newRow("not a number") << "0x11G0" << "" << false << "is not a number";
    }
    void refused_before_anything_is_sent() {
        QFETCH(QString, start);
        QFETCH(QString, values);
        QFETCH(bool, writing);
        QFETCH(QString, told);
        Bench bench;
        bench.type("start", start);
        bench.window.findChild<QSpinBox*>("count")->setValue(2);
        bench.type("values", values);
        if (writing)
            bench.window.write();
        else
            bench.window.read();
        // The message checks are substring checks, so only the key phrase of each refusal has to
        // match.
        QVERIFY2(bench.window.outcome().contains(told), qPrintable(bench.window.outcome()));
        // Nothing lent and nothing asked: the refusal comes before both the confirmation and the
        // borrowing of the line.
        QCOMPARE(bench.lent, 0);
        QVERIFY(bench.asked.isEmpty());
    }

    void a_write_shows_its_frame_and_register_first() {
        Bench bench;
        bench.instrument.set_holding(0x1100, 5);
        bench.type("start", "0x1100");
        bench.type("values", "9");
        // Declining here shows the confirmation's text, a write-single-register frame for address
        // 04 and register 0x1100, without sending it.
        bench.agree = false;
        bench.window.write();
        QVERIFY2(bench.asked.contains(":04061100000") && bench.asked.contains("Parameters: Filtro (FILTER)"),
                 qPrintable(bench.asked));
        QCOMPARE(bench.lent, 0);

        bench.agree = true;
        QSignalSpy answered(&bench.window, &Console_window::answered);
        QTest::mouseClick(bench.window.findChild<QPushButton*>("write"), Qt::LeftButton);
        QVERIFY(answered.wait(2000));
        QCOMPARE(bench.window.outcome(), QString("The write was acknowledged by the instrument."));
        // The simulated register really changed from 5 to 9; the journal keeps both as four hex
        // digits.
        QCOMPARE(bench.instrument.holding(0x1100), 9);
        QCOMPARE(bench.journal.lines.size(), std::size_t(1));
        const Journal_line& line = bench.journal.lines.front();
        QCOMPARE(line.source, QString("console"));
        QCOMPARE(line.before, QString("0005"));
        QCOMPARE(line.after, QString("0009"));
        QCOMPARE(line.outcome, QString("acknowledged (1 try)"));
    }

    void a_refused_write_says_its_exception() {
        Bench bench;
        // The instrument refuses writes to 0x1100, so the answer is an exception reply and not a
        // time-out.
        bench.instrument.set_write_fault(0x1100, sim::Write_fault::Refuse, 1);
        bench.type("start", "0x1100");
        bench.type("values", "9");
        QSignalSpy answered(&bench.window, &Console_window::answered);
        bench.window.write();
        QVERIFY(answered.wait(2000));
        QVERIFY2(bench.window.outcome().startsWith("The instrument refused the request: exception"),
                 qPrintable(bench.window.outcome()));
        QVERIFY(bench.journal.lines.front().outcome.startsWith("refused: exception"));
    }

    // Repeated until the instrument falls silent: then it stops, and says why.
    void a_repeated_read_stops_on_failure() {
        Bench bench;
        bench.type("start", "0x1100");
        bench.window.findChild<QCheckBox*>("repeat")->setChecked(true);
        bench.window.findChild<QSpinBox*>("repeat_ms")->setValue(50);
        bench.window.read();
        QVERIFY(bench.window.findChild<QPushButton*>("stop")->isEnabled());
        // A 50 ms repeat gives at least three answers well inside the wait before the instrument
        // is silenced.
        QTRY_VERIFY_WITH_TIMEOUT(bench.window.answers() >= 3, 5000);
        bench.instrument.set_silent(true);
        QTRY_VERIFY_WITH_TIMEOUT(bench.window.outcome().startsWith("No valid answer"), 10000);
        // Once the read fails the repeat ends on its own, so Stop is disabled again.
        QVERIFY(!bench.window.findChild<QPushButton*>("stop")->isEnabled());
        // The repeated read may borrow the line only as many times as answers() counts.
        QCOMPARE(bench.lent, bench.window.answers());
    }

    void a_line_not_free_sends_nothing() {
        Bench bench;
        bench.free = false;
        bench.type("start", "0x1100");
        bench.type("values", "1");
        // The lender refuses, so no task runs and the write is neither sent nor journaled.
        bench.window.write();
        QVERIFY2(bench.window.outcome().startsWith("The line is not free"),
                 qPrintable(bench.window.outcome()));
        QVERIFY(bench.journal.lines.empty());
    }

    void every_control_has_an_accessible_name() {
        Bench bench;
        for (QWidget* control : bench.window.findChildren<QWidget*>())
            // Qt's own parts (a spin box's line edit) are named through their control.
            if (control->focusPolicy() != Qt::NoFocus && !control->objectName().isEmpty() &&
                !control->objectName().startsWith("qt_"))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
};

// QTEST_MAIN builds an application object before the tests, which the widgets these tests create
// need.
QTEST_MAIN(Test_console_window)
#include "test_console_window.moc"
