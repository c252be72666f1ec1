// The line traffic window against a real tap: frames come in from the tap in order while the
// window is shown (none from before it opened), pause freezes the view while the tap goes on
// recording, no more than ten thousand frames are kept, the address filter shows one
// instrument's frames only, a save writes a line of captions and every frame the filter shows
// as one tab-separated line (or says which file failed and why), the language can change while
// it is open, and Close, Esc or Ctrl+W close it.
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "link/line_tap.h"
#include "widgets/traffic_window.h"

using namespace rz;

namespace {

using Kind = Frame_direction;

// The helpers find controls by object name and the tests use the result unchecked, so these names
// ("Frames", "Address" and the buttons' names) must match the window's objects.
QTableView* View(Traffic_window& window) {
    return window.findChild<QTableView*>(QStringLiteral("Frames"));
}

QPushButton* Button(Traffic_window& window, const char* name) {
    return window.findChild<QPushButton*>(QLatin1String(name));
}

QComboBox* Address_box(Traffic_window& window) {
    return window.findChild<QComboBox*>(QStringLiteral("Address"));
}

// The rows the view shows, each as "direction|address|function|frame|mark"; the time is
// checked where it is written to a file.
QStringList Shown(Traffic_window& window) {
    // Column 0, the time since the window opened, differs from run to run and is skipped; columns
    // 1 onward are joined with '|', so a time-out row with address 3 reads "RX|3|||no reply
    // (time-out)".
    const QAbstractItemModel* model = View(window)->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Column 4 is the frame text, the fourth of the fields Shown joins.
QString Frame_shown(Traffic_window& window, int row) {
    const QAbstractItemModel* model = View(window)->model();
    return model->index(row, 4).data().toString();
}

// One frame of each kind the link records, addresses 3 and 5.
void Record_one_of_each(Line_tap& tap) {
    // The save test selects these frames by their index 0 to 7: index 5 is the time-out with no
    // bytes, index 6 holds a NUL and 0xFF so it is shown as hex with no address, and index 4 is
    // the only one at address 5.
    tap.record(Kind::Tx, ":030400000002F7\r\n");
    tap.record(Kind::Rx, ":03040400010002F0\r\n");
    tap.record(Kind::Rx, ":03040400010002FF\r\n", Frame_mark::Refused, "bad LRC");
    tap.record(Kind::Tx, ":030400000002F7\r\n");
    tap.record(Kind::Rx, ":050400000002F5\r\n", Frame_mark::Passed_over, "other address");
    tap.record(Kind::Rx, "", Frame_mark::Timeout);
    tap.record(Kind::Rx, std::string("\0\xFF:0", 4));
    tap.record(Kind::Tx, ":03060001000AEC\r\n", Frame_mark::Not_sent);
}

// Truncates rather than rounds, as the expected times do: 1,999,999 ns gives 1 ms, not 2.
std::int64_t Floor_ms(std::chrono::nanoseconds span) {
    return std::chrono::floor<std::chrono::milliseconds>(span).count();
}

// Each frame is just ":" and its number, not a valid frame, so rows can be told apart and checked
// in order: from 1 to 3 records ":1", ":2", ":3".
void Record_numbered(Line_tap& tap, int from, int to) {
    for (int i = from; i <= to; ++i)
        tap.record(Kind::Tx, ":" + std::to_string(i));
}

} // namespace

class Test_traffic_window : public QObject {
    Q_OBJECT
private slots:
    void captions_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("italian") << Language::Italian
                                 << QStringList{"Traffico di linea", "Pausa", "Indirizzo",
                                                "Tutti gli indirizzi", "Salva..."};
        QTest::newRow("english") << Language::English
                                 << QStringList{"Line traffic", "Pause", "Address", "All addresses",
                                                "Save..."};
    }

    // What a screen reader or a UI script finds the window and its controls by.
    void captions() {
        QFETCH(Language, language);
        QFETCH(QStringList, names);
        Line_tap tap;
        Traffic_window window(tap, language);
        QCOMPARE(window.windowTitle(), names[0]);
        QCOMPARE(window.accessibleName(), names[0]);
        QCOMPARE(View(window)->accessibleName(), names[0]);
        QCOMPARE(Button(window, "Pause")->accessibleName(), names[1]);
        QCOMPARE(Address_box(window)->accessibleName(), names[2]);
        QCOMPARE(Address_box(window)->itemText(0), names[3]);
        // Index 0 is "all addresses" and index n is address n for n from 1 to 32, as the filter
        // and save tests rely on, giving 33 items.
        QCOMPARE(Address_box(window)->count(), 33);
        QCOMPARE(Button(window, "Save")->accessibleName(), names[4]);
    }

    void frames_come_in_as_recorded_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("english")
            << Language::English
            << QStringList{
                   "TX|3|04|:030400000002F7<CR><LF>|",
                   "RX|3|04|:03040400010002F0<CR><LF>|",
                   "RX|3|04|:03040400010002FF<CR><LF>|refused: bad LRC",
                   "TX|3|04|:030400000002F7<CR><LF>|",
                   "RX|5|04|:050400000002F5<CR><LF>|passed over: other address",
                   "RX|3|||no reply (time-out)", // under the address asked
                   "RX|||hex: 00 FF 3A 30|",
                   "TX|3|06|:03060001000AEC<CR><LF>|not sent (port gone)",
               };
        QTest::newRow("italian")
            << Language::Italian
            << QStringList{
                   "TX|3|04|:030400000002F7<CR><LF>|",
                   "RX|3|04|:03040400010002F0<CR><LF>|",
                   "RX|3|04|:03040400010002FF<CR><LF>|rifiutata: bad LRC",
                   "TX|3|04|:030400000002F7<CR><LF>|",
                   "RX|5|04|:050400000002F5<CR><LF>|ignorata: other address",
                   "RX|3|||nessuna risposta (time-out)",
                   "RX|||hex: 00 FF 3A 30|",
                   "TX|3|06|:03060001000AEC<CR><LF>|non inviata (porta assente)",
               };
    }

    // Frames recorded before and after the window is shown all come in, through its timer.
    void frames_come_in_as_recorded() {
        QFETCH(Language, language);
        QFETCH(QStringList, rows);
        Line_tap tap;
        // The window exists before anything is recorded, so every frame of Record_one_of_each is
        // its own even though they come in before it is shown.
        Traffic_window window(tap, language);
        Record_one_of_each(tap);
        window.show();
        // Polled, since the frames reach the view only when the window's timer fires.
        QTRY_COMPARE(Shown(window), rows);

        // Address 0x1F is shown as decimal 31 in the expected row.
        tap.record(Kind::Tx, ":1F0400000002DB\r\n");
        rows << "TX|31|04|:1F0400000002DB<CR><LF>|";
        QTRY_COMPARE(Shown(window), rows);
    }

    // The time's tooltip is the wall clock of the frame, to the millisecond.
    void time_tooltip_is_the_clock() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        tap.record(Kind::Tx, ":030400000002F7\r\n");
        // Pulls the recorded frames in directly, with no timer and without showing the window.
        window.refresh();
        const QString tip = View(window)->model()->index(0, 0).data(Qt::ToolTipRole).toString();
        const QDateTime shown =
            QDateTime::fromString(tip, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY2(shown.isValid(), qPrintable(tip));
        // The tooltip's millisecond time must equal the first recorded frame's clock truncated to
        // milliseconds.
        QCOMPARE(shown.toMSecsSinceEpoch(),
                 Floor_ms(tap.since(0).front().clock.time_since_epoch()));
    }

    void pause_holds_the_view_while_recording_goes_on() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        window.show();
        Record_numbered(tap, 1, 2);
        QTRY_COMPARE(window.kept_count(), 2);

        QPushButton* pause = Button(window, "Pause");
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(pause->isChecked());
        // While paused the tap still records frames 3 to 5, but a refresh leaves the kept count at
        // 2.
        Record_numbered(tap, 3, 5);
        window.refresh();
        QCOMPARE(window.kept_count(), 2);

        // Checked at once without polling: unpausing catches up with the three frames recorded
        // meanwhile, and keeps them in recording order.
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(!pause->isChecked());
        QCOMPARE(window.kept_count(), 5);
        for (int row = 0; row < 5; ++row)
            QCOMPARE(Frame_shown(window, row), QStringLiteral(":%1").arg(row + 1));
    }

    void keeps_the_last_ten_thousand_data() {
        QTest::addColumn<QList<int>>("batches");
        QTest::newRow("one batch of 10,050") << QList<int>{10050};
        QTest::newRow("6,000 then 4,050") << QList<int>{6000, 4050};
        // 9,999 plus 51 single frames is again 10,050 in all, so every row has to end with the
        // same 10,000 frames whether the oldest are dropped in one refresh or across many.
        QTest::newRow("9,999 then 51 one by one") << (QList<int>{9999} + QList<int>(51, 1));
    }

    void keeps_the_last_ten_thousand() {
        QFETCH(QList<int>, batches);
        Line_tap tap(20000);
        Traffic_window window(tap, Language::English);
        int recorded = 0;
        for (const int batch : batches) {
            Record_numbered(tap, recorded + 1, recorded + batch);
            recorded += batch;
            window.refresh();
        }
        QCOMPARE(recorded, 10050);
        QCOMPARE(window.kept_count(), 10000);
        QCOMPARE(View(window)->model()->rowCount(), 10000);
        // 10,050 recorded minus 10,000 kept drops the 50 oldest, so the first row is ":51" and the
        // last ":10050".
        QCOMPARE(Frame_shown(window, 0), QStringLiteral(":51"));
        QCOMPARE(Frame_shown(window, 9999), QStringLiteral(":10050"));
    }

    void filter_by_address_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("all addresses")
            << 0 << QStringList{":0104", ":0304", ":0D04", ":1E04", ":0303", "hex: FF 00", ":13"};
        // Choosing 3 must match address 3 exactly, not 13 or 30 whose decimal digits contain a 3.
        QTest::newRow("3, not 13 or 30") << 3 << QStringList{":0304", ":0303"};
        QTest::newRow("13") << 13 << QStringList{":0D04"};
        QTest::newRow("30") << 30 << QStringList{":1E04"};
        QTest::newRow("nobody at 32") << 32 << QStringList{};
    }

    void filter_by_address() {
        QFETCH(int, choice);
        QFETCH(QStringList, frames);
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        for (const char* bytes : {":0104", ":0304", ":0D04", ":1E04", ":0303"})
            tap.record(Kind::Tx, bytes);
        tap.record(Kind::Rx, std::string("\xFF\0", 2));
        tap.record(Kind::Rx, ":13");
        window.refresh();
        // Through another address first, so that going back is checked too.
        Address_box(window)->setCurrentIndex(1);
        Address_box(window)->setCurrentIndex(choice);
        QStringList shown;
        for (int row = 0; row < View(window)->model()->rowCount(); ++row)
            shown << Frame_shown(window, row);
        QCOMPARE(shown, frames);
        // Filtering only hides rows: all seven frames stay kept.
        QCOMPARE(window.kept_count(), 7);
    }

    // A line of captions, then every frame the filter shows, one line each: time since the
    // window opened, the clock, direction, address, function, frame, mark. The window says
    // how many went to which file.
    void save_writes_the_frames_shown_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<QList<int>>("frames"); // of Record_one_of_each, by number
        QTest::newRow("all addresses") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        // Address 3 shows the time-out (5) and the unsent write (7) as well, while the hex frame
        // (6) has no address and the frame at 5 (4) is left out.
        QTest::newRow("address 3") << 3 << QList<int>{0, 1, 2, 3, 5, 7};
        QTest::newRow("address 5") << 5 << QList<int>{4};
        QTest::newRow("nobody at 9") << 9 << QList<int>{};
    }
    void save_writes_the_frames_shown() {
        QFETCH(int, address);
        QFETCH(QList<int>, frames);
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        Record_one_of_each(tap);
        window.refresh();
        Address_box(window)->setCurrentIndex(address);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("traffic.txt"));
        QString error;
        QVERIFY(window.save_to(path, &error));
        QVERIFY(error.isEmpty());
        // The label counts the frames saved and names the file with the platform's native
        // separators.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Saved"))->text(),
                 QStringLiteral("%1 frames saved to %2")
                     .arg(frames.size())
                     .arg(QDir::toNativeSeparators(path)));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The file ends with '\n', so splitting leaves one empty string last; taking it off checks
        // that the final frame line is terminated too.
        QCOMPARE(lines.takeLast(), QString()); // the last line ends too
        QCOMPARE(lines.takeFirst(),
                 QStringLiteral("Time (ms)\tClock\tDir.\tAddress\tFunction\tFrame\tOutcome"));
        // Every frame the tap holds, in recording order, so an index from the data row picks the
        // frame each saved line stands for.
        const std::vector<Tapped_frame> recorded = tap.since(0);
        QCOMPARE(lines.size(), int(frames.size()));
        // The times are the tap's; they are checked against it, and the rest as text.
        for (int i = 0; i < lines.size(); ++i) {
            QStringList fields = lines[i].split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 7);
            const Tapped_frame& frame = recorded[std::size_t(frames[i])];
            QVERIFY(frame.at >= window.opened_at());
            // Field 0 is the frame's time since the window opened, truncated to milliseconds,
            // which the preceding check keeps from going negative.
            QCOMPARE(fields[0].toLongLong(), Floor_ms(frame.at - window.opened_at()));
            // Field 1 is the wall clock in ISO 8601 with milliseconds, compared to the frame's own
            // clock truncated the same way.
            const QDateTime clock = QDateTime::fromString(fields[1], Qt::ISODateWithMs);
            QVERIFY2(clock.isValid(), qPrintable(fields[1]));
            QCOMPARE(clock.toMSecsSinceEpoch(), Floor_ms(frame.clock.time_since_epoch()));
            // Both times are swapped for placeholders so the remaining five fields can be compared
            // as plain text.
            fields[0] = QStringLiteral("<ms>");
            fields[1] = QStringLiteral("<clock>");
            lines[i] = fields.join(QLatin1Char('\t'));
        }
        const QStringList all{
            "<ms>\t<clock>\tTX\t3\t04\t:030400000002F7<CR><LF>\t",
            "<ms>\t<clock>\tRX\t3\t04\t:03040400010002F0<CR><LF>\t",
            "<ms>\t<clock>\tRX\t3\t04\t:03040400010002FF<CR><LF>\trefused: bad LRC",
            "<ms>\t<clock>\tTX\t3\t04\t:030400000002F7<CR><LF>\t",
            "<ms>\t<clock>\tRX\t5\t04\t:050400000002F5<CR><LF>\tpassed over: other address",
            "<ms>\t<clock>\tRX\t3\t\t\tno reply (time-out)",
            "<ms>\t<clock>\tRX\t\t\thex: 00 FF 3A 30\t",
            "<ms>\t<clock>\tTX\t3\t06\t:03060001000AEC<CR><LF>\tnot sent (port gone)",
        };
        QStringList expected;
        for (const int frame : frames)
            expected << all[frame];
        QCOMPARE(lines, expected);
    }

    void failed_save_names_the_file_and_keeps_the_frames() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        Record_one_of_each(tap);
        window.refresh();
        QTemporaryDir folder;
        // The subfolder does not exist, so opening the file fails.
        const QString path = folder.filePath(QStringLiteral("missing/traffic.txt"));
        QString error;
        QVERIFY(!window.save_to(path, &error));
        const QString prefix =
            QDir::toNativeSeparators(path) + QStringLiteral(" could not be written: ");
        QVERIFY2(error.startsWith(prefix), qPrintable(error));
        // Something must follow the prefix: the system's reason for the failure.
        QVERIFY2(error.size() > prefix.size(), qPrintable(error)); // the system's reason
        QVERIFY(!QFile::exists(path));
        // A failed save discards nothing: all eight frames are still kept and can be saved again.
        QCOMPARE(window.kept_count(), 8);

        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("missing")));
        QVERIFY(window.save_to(path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One caption line plus the eight frames gives nine line ends.
        QCOMPARE(file.readAll().count('\n'), 1 + 8);
    }

    // Frames the tap held before the window opened are not the window's: no negative times.
    void frames_from_before_the_window_are_left_out() {
        Line_tap tap;
        // These five frames come before the window exists; only ":6" and ":7" are expected.
        Record_numbered(tap, 1, 5);
        Traffic_window window(tap, Language::English);
        window.show();
        Record_numbered(tap, 6, 7);
        QTRY_COMPARE(window.kept_count(), 2);
        QCOMPARE(Frame_shown(window, 0), QStringLiteral(":6"));
        // Column 0 holds the time since the window opened; a frame from before it would come out
        // negative.
        QVERIFY(View(window)->model()->index(0, 0).data().toLongLong() >= 0);
    }

    // The application switches the language of the window it keeps: the captions, the frames
    // already there and the pause button's two states all follow.
    void language_switches_while_open() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        window.show();
        tap.record(Kind::Rx, "", Frame_mark::Timeout);
        QTRY_COMPARE(window.kept_count(), 1);
        QPushButton* pause = Button(window, "Pause");
        // The '&' marks the button's mnemonic; clicking checks the button and turns it into
        // Resume.
        QCOMPARE(pause->text(), QStringLiteral("&Pause"));
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(pause->text(), QStringLiteral("&Resume"));

        window.set_language(Language::Italian);
        QCOMPARE(window.windowTitle(), QStringLiteral("Traffico di linea"));
        // The button stays checked across the switch, so it takes the Italian of its Resume state,
        // and its accessible name has no '&'.
        QCOMPARE(pause->text(), QStringLiteral("&Riprendi"));
        QCOMPARE(pause->accessibleName(), QStringLiteral("Riprendi"));
        QCOMPARE(Button(window, "Close")->accessibleName(), QStringLiteral("Chiudi"));
        QCOMPARE(Address_box(window)->itemText(0), QStringLiteral("Tutti gli indirizzi"));
        const QAbstractItemModel* model = View(window)->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tempo (ms)"));
        // Column 5 is the outcome: the row already shown is translated too, not only rows that
        // arrive later.
        QCOMPARE(model->index(0, 5).data().toString(),
                 QStringLiteral("nessuna risposta (time-out)"));
        // Unchecking in Italian must give the Italian of the Pause state.
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(pause->text(), QStringLiteral("&Pausa"));
    }

    void closes_by_button_and_keys_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << "button";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Ctrl+W") << "ctrl+w";
    }
    void closes_by_button_and_keys() {
        QFETCH(QString, how);
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With the address box focused, Esc and Ctrl+W are sent to a child control, so the window
        // must close from there, not only when it has focus itself.
        Address_box(window)->setFocus();
        if (how == "button")
            QTest::mouseClick(Button(window, "Close"), Qt::LeftButton);
        else if (how == "esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!window.isVisible());
    }

    // The view follows the newest frame, unless the user has scrolled up to read.
    void follows_the_newest_until_scrolled_up() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        // 300 rows are enough to need a scroll bar, which the check on its maximum confirms before
        // following is tested.
        Record_numbered(tap, 1, 300);
        window.show();
        QTRY_COMPARE(window.kept_count(), 300);
        QScrollBar* bar = View(window)->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());

        bar->setValue(10);
        // The maximum is read before the new rows so that their layout can be waited for by seeing
        // it grow.
        const int shorter = bar->maximum();
        Record_numbered(tap, 301, 320);
        window.refresh();
        QCOMPARE(window.kept_count(), 320);
        // The view lays the new rows out on its own time (under Windows, after the test's next
        // line would read the bar): its end is read once it has, as the user would see it.
        QTRY_VERIFY(bar->maximum() > shorter);
        // Scrolled up to 10, the view stays there when rows are added rather than jumping to the
        // newest.
        QCOMPARE(bar->value(), 10);

        // Back at the bottom, the view follows new rows again.
        bar->setValue(bar->maximum());
        const int before = bar->maximum();
        Record_numbered(tap, 321, 340);
        window.refresh();
        QTRY_VERIFY(bar->maximum() > before);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void works_from_the_keyboard() {
        Line_tap tap;
        Traffic_window window(tap, Language::English);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton* pause = Button(window, "Pause");
        pause->setFocus();
        // Focus may arrive later than the call, so it is polled.
        QTRY_COMPARE(QApplication::focusWidget(), pause);
        // The expected Tab order from Pause, ending back on Pause, so that focus wraps around
        // within the window.
        const QList<QWidget*> chain{Address_box(window), Button(window, "Save"), View(window),
                                    Button(window, "Close"), pause};
        for (QWidget* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // A mnemonic presses the button the way a click looks: down first, then released.
        QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
        // Polled, since the button is pressed and released before it counts as clicked.
        QTRY_VERIFY(pause->isChecked());
        QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
        // Alt+A must put focus on the address box.
        QCOMPARE(QApplication::focusWidget(), Address_box(window));
    }
};

QTEST_MAIN(Test_traffic_window)
#include "test_traffic_window.moc"
