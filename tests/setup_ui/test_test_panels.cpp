// The buttons of the output tests and of the analog trims as the window handles them: what
// each shows and hides, what it reports to the controller and in which order, the limits
// of the level and of the counts, and the tests excluding each other.

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "open_form1.h"
#include "setup/ui/form1.h"

using rz::Form1;
using rz::test::Get;

namespace {

// Child names of the relay test's own panel; verify_relay_panel expects each of them to be shown
// exactly while that test runs.
const char* const Relay_controls[] = {"Frame7", "Frame8", "Label45"};
// The analog test's level field, its four level buttons and its end button Command11;
// verify_analog_panel expects each of them to be shown only while the analog test runs.
const char* const Analog_controls[] = {"Label42",   "Label50",  "Label51",   "Label52",
                                       "PercAna",   "Command9", "Command10", "Command11",
                                       "Command24", "Command25"};

// Turns the two output states into "0/1 0/1" text, so output 1 on and output 2 off reads "1 0".
// The expected strings in relay_test_data are written in this form.
QString On_off(bool output1_on, bool output2_on) {
    return QStringLiteral("%1 %2").arg(int(output1_on)).arg(int(output2_on));
}

} // namespace

// Each test function, and each data row, gets a fresh window from init, with every report of the
// test buttons recorded in events. Nothing carries over between rows.
class Test_test_panels : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;
    // Every report of the test buttons, in the order they came.
    QStringList events;

    // Looks a child of the window up by object name through Get. W defaults to QWidget when only
    // plain widget calls are needed.
    template <class W = QWidget> W* get(const QString& name) const { return Get<W>(*window, name); }
    // isHidden reads the widget's own hidden flag, so the check works although the window itself
    // is never put on screen; isVisible would be false for every child here.
    bool shown(const QString& name) const { return !get(name)->isHidden(); }

    // "Command22" clicks the button as the user does; "PercAna=95" sets a field as typed.
    void play(const QStringList& steps) {
        // Steps run in the order given. A step holding '=' goes to Set_controls, so "PercAna="
        // sets the field to empty text; any other step is taken as a button name and clicked.
        for (const QString& step : steps) {
            if (step.contains('='))
                rz::test::Set_controls(*window, step);
            else
                get<QAbstractButton>(step)->click();
        }
    }

    // Turns each test signal of the window into one line of text in events. Because the order of
    // arrival is kept, a test can check both which reports came and their sequence.
    void record_events() {
        Form1* w = window.get();
        connect(w, &Form1::relay_test_started, this,
                [this](bool a, bool b) { events << "relay started " + On_off(a, b); });
        connect(w, &Form1::relays_changed, this,
                [this](bool a, bool b) { events << "relays " + On_off(a, b); });
        connect(w, &Form1::relay_test_ended, this, [this] { events << "relay ended"; });
        connect(w, &Form1::analog_test_started, this, [this] { events << "analog started"; });
        connect(w, &Form1::analog_level_changed, this,
                [this](int percent) { events << QStringLiteral("level %1").arg(percent); });
        connect(w, &Form1::analog_test_ended, this, [this] { events << "analog ended"; });
        connect(w, &Form1::analog_adjusted, this, [this](int row, int count) {
            events << QStringLiteral("adjusted %1 %2").arg(row).arg(count);
        });
    }

    // Idle state when running is false: the relay panel is hidden, start Command22 is shown, end
    // Command23 is hidden and the analog start Command8 is enabled. Running inverts all four.
    void verify_relay_panel(bool running) {
        for (const char* name : Relay_controls)
            QVERIFY2(shown(name) == running, name);
        QCOMPARE(shown("Command23"), running);
        QCOMPARE(shown("Command22"), !running);
        QCOMPARE(get("Command8")->isEnabled(), !running);
    }

    // While the analog test runs, its own start Command8 is hidden and the relay start Command22
    // is disabled; both come back when it is idle.
    void verify_analog_panel(bool running) {
        for (const char* name : Analog_controls)
            QVERIFY2(shown(name) == running, name);
        QCOMPARE(shown("Command8"), !running);
        QCOMPARE(get("Command22")->isEnabled(), !running);
    }

private slots:
    // Runs before each test function, and before each row of the data-driven ones. The new window
    // is connected anew, so reports from an earlier row cannot leak into events.
    void init() {
        window = rz::test::Open_form1();
        events.clear();
        record_events();
    }
    // Destroying the window here also drops every connection made in record_events.
    void cleanup() { window.reset(); }

    // Each row gives the clicks, every report expected from them in order, and whether the relay
    // test is still running at the end.
    void relay_test_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<bool>("running");
        auto row = [](const char* name, QStringList clicks, QStringList reported, bool running) {
            QTest::newRow(name) << clicks << reported << running;
        };
        row("start with both outputs off", {"Command22"}, {"relay started 0 0"}, true);
        // Each radio click reports both outputs at once, not only the one that changed: after U2on
        // then U1on the report is "1 1".
        row("each choice gives both states", {"Command22", "U2on", "U1on", "U2off"},
            {"relay started 0 0", "relays 0 1", "relays 1 1", "relays 1 0"}, true);
        // U1off is already checked when the test starts, yet the click is still reported as
        // "relays 0 0".
        row("a click on the option already chosen still counts", {"Command22", "U1off"},
            {"relay started 0 0", "relays 0 0"}, true);
        // The end selects both OFF options itself; the loop's end sends the outputs off.
        row("end with outputs on reports only the end", {"Command22", "U1on", "U2on", "Command23"},
            {"relay started 0 0", "relays 1 0", "relays 1 1", "relay ended"}, false);
        // The second start reports "0 0" although output 1 was ON before the end, because ending
        // the test put both choices back to OFF.
        row("a new start begins with both off", {"Command22", "U1on", "Command23", "Command22"},
            {"relay started 0 0", "relays 1 0", "relay ended", "relay started 0 0"}, true);
    }

    // The start button goes away under the focus: it lands on the first output's choice,
    // not on the next control Qt would pick (the read-only weight).
    void starting_the_relay_test_focuses_the_first_output() {
        // Starting the test hides Command22, which has focus after the click; the check is on the
        // window's focus widget right after that.
        play({"Command22"});
        QCOMPARE(window->focusWidget(), get("U1off"));
    }

    // Checks the idle panel first, so a row cannot pass on a window that starts in the wrong
    // state. The whole event list is then compared, not only its last entry. After an end, both
    // OFF options must also be checked.
    void relay_test() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, reported);
        QFETCH(bool, running);
        verify_relay_panel(false);
        play(clicks);
        QCOMPARE(events, reported);
        verify_relay_panel(running);
        if (!running) {
            QVERIFY(get<QRadioButton>("U1off")->isChecked());
            QVERIFY(get<QRadioButton>("U2off")->isChecked());
        }
    }

    // Each row gives the steps after the start, the PercAna text expected afterwards, and the
    // level reports those steps cause. The text is right-aligned in three characters, so 0 reads "
    // 0" and 20 reads " 20".
    void analog_level_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("perc_ana");
        QTest::addColumn<QStringList>("reported");
        auto row = [](const char* name, QStringList steps, const char* text, QStringList levels) {
            QTest::newRow(name) << steps << QString::fromUtf8(text) << levels;
        };
        // From the rows below: > adds 1, >> adds 10, < subtracts 1 and << subtracts 10. The level
        // is clamped to 0..100, and each press reports a level even when clamping leaves it
        // unchanged.
        row("start at 0", {}, "  0", {});
        row("> from 0", {"Command9"}, "  1", {"level 1"});
        row(">> twice", {"Command25", "Command25"}, " 20", {"level 10", "level 20"});
        // 95 + 10 = 105, clamped to 100.
        row(">> at 95", {"PercAna=95", "Command25"}, "100", {"level 100"});
        row("> at 100", {"PercAna=100", "Command9"}, "100", {"level 100"});
        row("< at 1", {"PercAna=1", "Command10"}, "  0", {"level 0"});
        row("< at 0", {"Command10"}, "  0", {"level 0"});
        // 5 - 10 = -5 is clamped to 0; in the next row 15 - 10 = 5.
        row("<< at 5", {"PercAna=5", "Command24"}, "  0", {"level 0"});
        row("<< at 15", {"PercAna=15", "Command24"}, "  5", {"level 5"});
        // An emptied field counts as 0, so one > gives 1.
        row("> with the field emptied", {"PercAna=", "Command9"}, "  1", {"level 1"});
    }

    // PercAna is first set to 57 so the check after the start proves that starting the test puts
    // the field back to "  0" whatever it held.
    void analog_level() {
        QFETCH(QStringList, steps);
        QFETCH(QString, perc_ana);
        QFETCH(QStringList, reported);
        get<QLineEdit>("PercAna")->setText("57");
        verify_analog_panel(false);
        play({"Command8"});
        QCOMPARE(get<QLineEdit>("PercAna")->text(), QStringLiteral("  0"));
        verify_analog_panel(true);
        play(steps);
        QCOMPARE(get<QLineEdit>("PercAna")->text(), perc_ana);
        QCOMPARE(events, QStringList{"analog started"} + reported);

        // Cleared so the end button is checked for sending exactly one report of its own, with no
        // level report.
        events.clear();
        play({"Command11"});
        QCOMPARE(events, QStringList{"analog ended"});
        verify_analog_panel(false);
    }

    // Starting one test disables the other's start until it ends.
    void tests_exclude_each_other_data() {
        // The two rows swap roles, so each test is checked both as the one running and as the one
        // shut out.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("other_start");
        QTest::newRow("relay test running") << "Command22"
                                            << "Command23"
                                            << "Command8";
        QTest::newRow("analog test running") << "Command8"
                                             << "Command11"
                                             << "Command22";
    }

    // QAbstractButton::click does nothing on a disabled button, so clicking the other start while
    // it is disabled must add no start report. After the first test ends, the other one starts,
    // and then the first start is disabled in turn.
    void tests_exclude_each_other() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, other_start);
        QSignalSpy relay_started(window.get(), &Form1::relay_test_started);
        QSignalSpy analog_started(window.get(), &Form1::analog_test_started);
        play({start});
        QVERIFY(!get(other_start)->isEnabled());
        play({other_start});
        // Only the one start is counted; the click on the disabled button added nothing.
        QCOMPARE(relay_started.size() + analog_started.size(), 1);
        play({end, other_start});
        QCOMPARE(relay_started.size(), 1);
        QCOMPARE(analog_started.size(), 1);
        QVERIFY(!get(start)->isEnabled());
    }

    // Leaving the tab resets the controls without the end buttons; the buttons must see
    // both tests idle afterwards.
    void leaving_the_tab_leaves_both_tests_idle() {
        // Each reset ends a running test on screen but reports nothing to the controller: the list
        // holds no "ended" entry, yet the analog start works after the first reset.
        play({"Command22", "U1on"});
        window->reset_test_panels(false);
        play({"Command8", "Command9"});
        window->reset_test_panels(false);
        QCOMPARE(events,
                 (QStringList{"relay started 0 0", "relays 1 0", "analog started", "level 1"}));

        // Choices and levels reach no test now; the starts work again, the relay test with
        // output 1 put back to OFF by the reset.
        events.clear();
        // With no test running, U2on and Command9 report nothing. The start then carries the
        // current choices: output 2 was set ON just before it, and output 1 is OFF again after the
        // reset.
        play({"U2on", "Command9", "Command22"});
        QCOMPARE(events, QStringList{"relay started 0 1"});
        verify_relay_panel(true);
    }

    // row is the first argument of analog_adjusted: 1 for the zero count OffZero and 2 for the
    // full-scale count OffFS.
    void trims_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("row");
        auto zero = [](const char* name, const char* button, const char* before,
                       const char* after) {
            QTest::newRow(name) << button << "OffZero" << before << after << 1;
        };
        auto full = [](const char* name, const char* button, const char* before,
                       const char* after) {
            QTest::newRow(name) << button << "OffFS" << before << after << 2;
        };
        // From the rows: << subtracts 20, < and > move by 1, and >> adds 20, within 0..64000. For
        // example 19 - 20 = -1 gives 0, and 63080 + 20 = 63100 is kept, while 63081 + 20 = 63101
        // comes out as 64000.
        zero("zero << with 19", "Command18", "19", "0");
        zero("zero << with 20", "Command18", "20", "0");
        zero("zero < with 0", "Command4", "0", "0");
        zero("zero > with 64000", "Command5", "64000", "64000");
        zero("zero >> with 63080", "Command19", "63080", "63100");
        zero("zero >> with 63081", "Command19", "63081", "64000");
        full("full scale << with 100", "Command20", "100", "80");
        full("full scale < with 1000", "Command6", "1000", "999");
        full("full scale > with 0", "Command7", "0", "1");
        full("full scale >> with 63081", "Command21", "63081", "64000");
    }

    // The analog block is first marked read, so the trims are accepted. The other count is set to
    // 777 to show that one button changes only its own field. The marker Shape12 and Command16
    // must be off before the click and on after it.
    void trims() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, row);
        const QString other = field == "OffZero" ? "OffFS" : "OffZero";
        analog_block_read();
        // Set_controls takes several assignments separated by ';'.
        rz::test::Set_controls(*window, field + "=" + before + ";" + other + "=777");
        // The counts are no edits of the user's: only the trim lights the marker.
        QVERIFY(!shown("Shape12"));
        QVERIFY(!get("Command16")->isEnabled());

        // Made after Set_controls, so only the report of the click itself is counted.
        QSignalSpy adjusted(window.get(), &Form1::analog_adjusted);
        play({button});
        QCOMPARE(get<QLineEdit>(field)->text(), after);
        QCOMPARE(get<QLineEdit>(other)->text(), QStringLiteral("777"));
        QCOMPARE(adjusted.size(), 1);
        QCOMPARE(adjusted[0][0].toInt(), row);
        // The reported count is the new field value, e.g. 63080 >> reports 63100.
        QCOMPARE(adjusted[0][1].toInt(), after.toInt());
        QVERIFY(shown("Shape12"));
        QVERIFY(get("Command16")->isEnabled());
    }

    // Before the analog block is read the counts are the window's own 0, not the
    // instrument's: a trim counted from them would move the output anywhere. Each trim
    // button is refused with a word on the status line until the block comes.
    void trims_wait_for_the_analog_block_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("count"); // from the 120 the instrument holds
        // Each count is worked from 120: << gives 120 - 20 = 100, < gives 119, > gives 121 and >>
        // gives 140. The full-scale rows below use the same steps.
        QTest::newRow("zero <<") << "Command18" << 100;
        QTest::newRow("zero <") << "Command4" << 119;
        QTest::newRow("zero >") << "Command5" << 121;
        QTest::newRow("zero >>") << "Command19" << 140;
        QTest::newRow("full scale <<") << "Command20" << 100;
        QTest::newRow("full scale >") << "Command7" << 121;
    }
    void trims_wait_for_the_analog_block() {
        QFETCH(QString, button);
        QFETCH(int, count);
        // A press before any read must send nothing, leave both fields at "0" and the marker off,
        // and put the refusal text on the status line.
        QSignalSpy adjusted(window.get(), &Form1::analog_adjusted);
        play({button});
        QCOMPARE(adjusted.size(), 0);
        QCOMPARE(get<QLineEdit>("OffZero")->text(), QStringLiteral("0"));
        QCOMPARE(get<QLineEdit>("OffFS")->text(), QStringLiteral("0"));
        QVERIFY(!shown("Shape12"));
        QCOMPARE(window->outcome(),
                 QStringLiteral("Regolazione non inviata: uscita analogica non ancora letta"));

        // Simulates the read of the analog group: the window's current values, with both counts
        // set to 120 and the same read mark that analog_block_read uses. Pressing the same button
        // afterwards reports a count worked from 120.
        rz::Param_set held = window->field_values();
        held.OffZero = "120";
        held.OffFS = "120";
        rz::Setup_batch read;
        read.groups = {rz::Group::Analog};
        read.values = held;
        read.marks = rz::Read_marks{};
        read.marks->Group_read[6] = 1;
        window->apply(read);
        play({button});
        QCOMPARE(adjusted.size(), 1);
        QCOMPARE(adjusted[0][1].toInt(), count);
    }

private:
    // The loop's batch after the analog block was read.
    void analog_block_read() {
        // The batch holds only the read mark, with no groups and no values, so the fields keep
        // whatever the test puts in them.
        rz::Setup_batch batch;
        batch.marks = rz::Read_marks{};
        batch.marks->Group_read[6] = 1;
        window->apply(batch);
    }
};

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(Test_test_panels)
#include "test_test_panels.moc"
