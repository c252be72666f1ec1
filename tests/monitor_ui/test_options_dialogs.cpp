// The COM port and language dialogs, and the About window.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "link/port_names.h"
#include "monitor/about_window.h"
#include "monitor/comm_dialog.h"
#include "monitor/ling_dialog.h"

namespace {

// Counts the checked options among numbers 1 to count, since Option numbering starts at 1; the
// tests expect exactly one, which proves the options exclude one another.
int checked_options(const rz::Choice_dialog& dialog, int count) {
    int checked = 0;
    for (int number = 1; number <= count; ++number)
        checked += dialog.Option(number)->isChecked();
    return checked;
}

// Clicks the round indicator, where a user would.
void choose(QRadioButton* option) {
    // Clicks 6 pixels from the left at half height, on the round indicator.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_options_dialogs : public QObject {
    Q_OBJECT
private slots:
    void comm_selects_the_port_data() {
        QTest::addColumn<int>("Com_number");
        QTest::addColumn<int>("selected");
        QTest::newRow("COM1") << 1 << 1;
        QTest::newRow("COM4") << 4 << 4;
        QTest::newRow("COM6") << 6 << 6;
        // A port outside COM1 to COM6, such as 9 or 0, selects option 1, and com_number then
        // reports 1.
        QTest::newRow("port 9 falls back to COM1") << 9 << 1;
        QTest::newRow("port 0 falls back to COM1") << 0 << 1;
    }

    void comm_selects_the_port() {
        QFETCH(int, Com_number);
        QFETCH(int, selected);
        rz::Comm dialog(Com_number, rz::Language::Italian);
        QVERIFY(dialog.Option(selected)->isChecked());
        QCOMPARE(checked_options(dialog, 6), 1);
        QCOMPARE(dialog.com_number(), selected);
    }

    // Opened, the keyboard is on the port in force, not on OK: an arrow moves from it.
    void comm_focus_starts_on_the_selected_port() {
        rz::Comm dialog(4, rz::Language::English);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Once the dialog is active, the focus starts on option 4. The down arrow moves the
        // selection as well as the focus, so com_number follows it to 5.
        QCOMPARE(dialog.focusWidget(), dialog.Option(4));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
        QCOMPARE(dialog.com_number(), 5);
    }

    // Beside each port, its device: the one ports.ini names, else the platform's own, and
    // whether it is there now.
    void comm_shows_each_ports_device() {
        // ports.ini maps COM2 to a file that exists and COM3 to a path never created, so one must
        // read present and the other absent. COM5 is not in the file, so it shows the platform's
        // own name. The fourth constructor argument is the folder holding ports.ini.
        QTemporaryDir folder;
        const QString present = folder.filePath("ttyUSB-adapter");
        QFile adapter(present);
        QVERIFY(adapter.open(QIODevice::WriteOnly));
        QFile ports(folder.filePath("ports.ini"));
        QVERIFY(ports.open(QIODevice::WriteOnly));
        ports.write(
            ("COM2 = " + present + "\r\nCOM3 = " + folder.filePath("gone") + "\r\n").toUtf8());
        ports.close();
        rz::Comm dialog(2, rz::Language::English, nullptr, folder.path());
        const auto device = [&](int number) {
            return dialog.findChild<QLabel*>(QString("Device%1").arg(number))->text();
        };
        QCOMPARE(device(2), present + " (present)");
        QCOMPARE(device(3), folder.filePath("gone") + " (absent)");
        QVERIFY(device(5).startsWith(rz::Platform_port_name(5)));
        rz::Comm italian(1, rz::Language::Italian, nullptr, folder.path());
        // An Italian dialog reads the same file and words the state as "(presente)".
        QCOMPARE(italian.findChild<QLabel*>("Device2")->text(), present + " (presente)");
        // The choice works as before.
        QVERIFY(dialog.Option(2)->isChecked());
        QCOMPARE(checked_options(dialog, 6), 1);
    }

    // The machine's ports are listed by device and what the platform says of them; the
    // first entry leaves ports.ini alone.
    void comm_lists_the_machines_ports() {
        const std::vector<rz::Machine_port> ports{
            {"/dev/ttyUSB0", "USB-Serial Controller", "Prolific", "A1B2"},
            {"/dev/ttyS0", "", "", ""}};
        rz::Comm dialog(3, rz::Language::English, nullptr, QString(), ports);
        auto* list = dialog.findChild<QComboBox*>("MachinePort");
        // Item 0 is a fixed first entry; the machine's ports follow in the given order. A port
        // with details shows its device, " - ", then the details joined by commas; a port whose
        // details are all empty shows its device alone.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QString("(as it is)"));
        QCOMPARE(list->itemText(1),
                 QString("/dev/ttyUSB0 - USB-Serial Controller, Prolific, A1B2"));
        QCOMPARE(list->itemText(2), QString("/dev/ttyS0"));
        QCOMPARE(list->accessibleName(), QString("Machine port for the chosen COM"));
        QVERIFY(dialog.chosen_device().isEmpty());
        // Item 0 gives an empty device. Choosing item 1 gives that port's device and leaves the
        // COM number at 3.
        list->setCurrentIndex(1);
        QCOMPARE(dialog.chosen_device(), QString("/dev/ttyUSB0"));
        QCOMPARE(dialog.com_number(), 3);

        // With no machine ports, the one item says so in Italian, and chosen_device stays empty.
        rz::Comm none(1, rz::Language::Italian, nullptr, QString(), {});
        QCOMPARE(none.findChild<QComboBox*>("MachinePort")->itemText(0),
                 QString("(nessuna porta seriale sulla macchina)"));
        QVERIFY(none.chosen_device().isEmpty());
    }

    // prog.ini's first three values in the same dialog, with their units and limits: a
    // time-out cannot be 0, a pause can.
    void comm_sets_the_times() {
        rz::Comm dialog(1, rz::Language::Italian);
        // The three values are the monitor time-out, the setup time-out and the bus pause, in that
        // order.
        dialog.show_times(300, 250, 0);
        auto* monitor = dialog.findChild<QSpinBox*>("MonitorTimeout");
        auto* pause = dialog.findChild<QSpinBox*>("BusDelay");
        QCOMPARE(monitor->value(), 300);
        QCOMPARE(dialog.setup_timeout(), 250);
        QCOMPARE(monitor->accessibleName(), QString("Attesa risposta, monitor"));
        // The monitor spin box's lowest value is 1, so setting 0 is clamped to 1; the pause box
        // goes down to 0.
        monitor->setValue(0);
        QCOMPARE(dialog.monitor_timeout(), 1);
        pause->setValue(0);
        QCOMPARE(dialog.bus_delay(), 0);
        pause->setValue(15);
        QCOMPARE(dialog.bus_delay(), 15);
        QCOMPARE(monitor->suffix(), QString(" ms"));
    }

    void comm_follows_the_users_choice() {
        rz::Comm dialog(2, rz::Language::Italian);
        dialog.show();
        // A user's click moves the selection from COM2 to COM5 and still leaves one option
        // checked.
        choose(dialog.Option(5));
        QCOMPARE(dialog.com_number(), 5);
        QCOMPARE(checked_options(dialog, 6), 1);
    }

    void comm_captions_data() {
        QTest::addColumn<rz::Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("italian") << rz::Language::Italian << "Impostazione Numero COMM"
                                 << "Annulla";
        QTest::newRow("english") << rz::Language::English << "COMM Number"
                                 << "Cancel";
    }

    void comm_captions() {
        QFETCH(rz::Language, language);
        rz::Comm dialog(1, language);
        QTEST(dialog.windowTitle(), "title");
        QTEST(dialog.CancelButton()->text(), "cancel");
        QCOMPARE(dialog.OKButton()->text(), QStringLiteral("OK"));
        // The port captions read COM1 to COM6 in either language, and OK reads the same in both.
        for (int number = 1; number <= 6; ++number)
            QCOMPARE(dialog.Option(number)->text(), QStringLiteral("COM%1").arg(number));
        QCOMPARE(dialog.findChild<QRadioButton*>("Option6"), dialog.Option(6));
    }

    void ling_follows_the_language_flag_data() {
        QTest::addColumn<int>("Language_flag");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("captions"); // title, Option1, Option2, OK, Cancel
        const QStringList italian{"Lingua", "Italiano", "Inglese", "OK", "Annulla"};
        QTest::newRow("italian") << 0 << 1 << italian;
        QTest::newRow("english") << 1 << 2
                                 << QStringList{"Language", "Italian", "English", "OK", "Cancel"};
        // Flag 0 selects option 1, Italian, and flag 1 selects option 2, English; any other flag
        // falls back to Italian. language_flag reports the selected option minus one.
        QTest::newRow("any other flag is italian") << 2 << 1 << italian;
    }

    void ling_follows_the_language_flag() {
        QFETCH(int, Language_flag);
        QFETCH(int, selected);
        QFETCH(QStringList, captions);
        rz::Ling dialog(Language_flag);
        QVERIFY(dialog.Option(selected)->isChecked());
        QCOMPARE(checked_options(dialog, 2), 1);
        QCOMPARE(dialog.language_flag(), selected - 1);
        const QStringList shown{dialog.windowTitle(), dialog.Option(1)->text(),
                                dialog.Option(2)->text(), dialog.OKButton()->text(),
                                dialog.CancelButton()->text()};
        QCOMPARE(shown, captions);
    }

    void ling_follows_the_users_choice() {
        rz::Ling dialog(0);
        dialog.show();
        choose(dialog.Option(2));
        QCOMPARE(dialog.language_flag(), 1);
        choose(dialog.Option(1));
        QCOMPARE(dialog.language_flag(), 0);
    }

    void ok_and_cancel_data() {
        QTest::addColumn<bool>("ling");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Comm OK") << false << true;
        QTest::newRow("Comm Cancel") << false << false;
        QTest::newRow("Ling OK") << true << true;
        QTest::newRow("Ling Cancel") << true << false;
    }

    // Run modally, as the controller does; the choice stays readable after closing.
    void ok_and_cancel() {
        QFETCH(bool, ling);
        QFETCH(bool, ok);
        std::unique_ptr<rz::Choice_dialog> dialog;
        if (ling)
            dialog = std::make_unique<rz::Ling>(0);
        else
            dialog = std::make_unique<rz::Comm>(1, rz::Language::English);
        // exec runs its own event loop and blocks, so the clicks are queued with a zero-delay
        // single shot and run once that loop has started; the lambda's captures outlive it,
        // because exec returns before the test does.
        QTimer::singleShot(0, dialog.get(), [&] {
            choose(dialog->Option(2));
            QTest::mouseClick(ok ? dialog->OKButton() : dialog->CancelButton(), Qt::LeftButton);
        });
        const int result = dialog->exec();
        // The result and confirmed() follow the button pressed, but option 2 stays chosen after
        // either button, so flag 1 and COM2 are read on Cancel as well as OK.
        QCOMPARE(result, ok ? QDialog::Accepted : QDialog::Rejected);
        QCOMPARE(dialog->confirmed(), ok);
        QVERIFY(dialog->isHidden());
        if (ling)
            QCOMPARE(static_cast<rz::Ling*>(dialog.get())->language_flag(), 1);
        else
            QCOMPARE(static_cast<rz::Comm*>(dialog.get())->com_number(), 2);
    }

    void about_sets_its_version_when_shown() {
        rz::frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("RADUZEZE"));
        QCOMPARE(about.Label1()->text(), QStringLiteral(" WELCOME TO RADUZEZE"));
        QVERIFY(!about.Label2()->text().isEmpty());
        QCOMPARE(about.Label3()->text(), QStringLiteral("Varuvor"));
        // The version text is empty and the timer idle until the window is shown; showing fills
        // the text and starts the timer at 8000 ms.
        QVERIFY(about.Version()->text().isEmpty());
        QVERIFY(!about.Timer1()->isActive());

        about.show();
        QCOMPARE(about.Version()->text(), QStringLiteral("PC Software Version 3.1"));
        QVERIFY(about.Timer1()->isActive());
        QCOMPARE(about.Timer1()->interval(), 8000);
    }

    void about_closes_itself_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on the window") << "window";
        QTest::newRow("click on a picture") << "Image2";
        QTest::newRow("click on a label") << "Label3";
        QTest::newRow("timer") << "timer";
    }

    void about_closes_itself() {
        QFETCH(QString, how);
        rz::frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // A click on the window, on a picture or on a label, or the timer firing, must each close
        // the window as accepted. The closing goes through the event loop, so the hidden state is
        // polled.
        if (how == "timer")
            about.Timer1()->start(1); // the same timer, without waiting eight seconds
        else if (how == "window")
            QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(3, 3));
        else
            QTest::mouseClick(about.findChild<QWidget*>(how), Qt::LeftButton);
        QTRY_VERIFY(about.isHidden());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(Test_options_dialogs)
#include "test_options_dialogs.moc"
