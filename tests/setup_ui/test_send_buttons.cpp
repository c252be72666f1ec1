// The Send buttons as the window handles them: a group that fails its checks shows its
// error label and asks for nothing; a group that passes asks for its values to be written.

#include <QPushButton>
#include <QtTest>
#include <vector>

#include "../core/param_edits.h"
#include "core/param_set.h"
#include "open_form1.h"

using rz::Form1;
using rz::test::Get;

namespace {

struct Request {
    rz::Group group;
    rz::Param_set values;
};

rz::Read_marks All_read() {
    rz::Read_marks marks;
    for (int entry : {1, 3, 4, 5, 6})
        marks.Group_read[entry] = 1;
    marks.Setpoints_read = true;
    marks.scaling = {2, 1}; // a step of 0.2
    return marks;
}

const char* const Error_labels[] = {"Label9", "Label53", "Label58", "Label60", "Label61"};

} // namespace

Q_DECLARE_METATYPE(rz::Group)

class Test_send_buttons : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;
    std::vector<Request> requests;

    // The edits made as the program makes them: each lights its group's marker, since
    // every group counts as read, and so enables the Send button.
    QPushButton* edited(const QString& button, const QString& edits) {
        rz::test::Set_controls(*window, edits);
        auto* send = Get<QPushButton>(*window, button);
        rz::test::Bring_into_view(*window, send);
        if (!send->isEnabled()) qFatal("%s not enabled by its edits", qPrintable(button));
        return send;
    }

    QStringList shown_labels() const {
        QStringList shown;
        for (const char* name : Error_labels)
            if (!Get(*window, name)->isHidden()) shown << name;
        return shown;
    }

    // The values asked for hold every edit, the later one where two touch a field.
    static void verify_holds(const rz::Param_set& values, const QString& edits) {
        rz::Param_set expected = values;
        rz::test::Apply_edits(expected, edits);
        QVERIFY(expected == values);
    }

private slots:
    void init() {
        window = rz::test::Open_form1();
        rz::Setup_batch batch;
        batch.marks = All_read();
        window->apply(batch);
        requests.clear();
        connect(window.get(), &Form1::send_requested, this,
                [this](rz::Group group, const rz::Param_set& values) {
                    requests.push_back({group, values});
                });
    }
    void cleanup() { window.reset(); }

    void refused_then_sent_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<rz::Group>("group");
        using G = rz::Group;
        const auto row = [](const char* name, const char* button, const char* refused,
                            const char* label, const char* accepted, G group) {
            QTest::newRow(name) << button << refused << label << accepted << group;
        };
        row("capacity below net plus dead load", "Command12",
            "Capac=   1000;Teonet=    800;Teotara=    300", "Label9", "Teotara=    200",
            G::Configuration);
        row("sensitivity 0.9999", "Command12", "Sensib=0.9999", "Label9", "Sensib=1.0000",
            G::Configuration);
        row("filter 10", "Command13", "Filtro=10", "Label60", "Filtro=9", G::Parameters);
        row("zero band 201", "Command13", "ZeroBand=201", "Label60", "ZeroBand=200", G::Parameters);
        row("hysteresis above net", "Command14", "Teonet=    800;Capac=   1000;Iste2=   801",
            "Label58", "Iste2=   800", G::Outputs);
        row("address 0", "Command15", "Indir=0", "Label53", "Indir=1", G::Serial);
        row("Modbus with N-8-1", "Command15", "ModSer=5;ProtoCom2=0;DatiCom1=2", "Label53",
            "DatiCom1=7", G::Serial);
        row("zero reference above full scale", "Command16", "FsAna=    100;RifZero=    500",
            "Label61", "FsAna=   1000", G::Analog);
    }

    void refused_then_sent() {
        QFETCH(QString, button);
        QFETCH(QString, refused);
        QFETCH(QString, label);
        QFETCH(QString, accepted);
        QFETCH(rz::Group, group);
        QPushButton* send = edited(button, refused);
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(shown_labels(), QStringList{label});
        QVERIFY(requests.empty());
        // Nothing was sent: the change is still there to send.
        QVERIFY(send->isEnabled());

        edited(button, accepted);
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(shown_labels(), QStringList{});
        QCOMPARE(requests.size(), std::size_t{1});
        QCOMPARE(requests[0].group, group);
        verify_holds(requests[0].values, refused + ';' + accepted);
        QVERIFY(requests[0].values == window->field_values());
    }

    // An instrument without decimals cannot hold a weight with a fraction: refused with the
    // group's notice, as a failed check is; a fraction of zeros goes out.
    void a_fraction_the_instrument_cannot_hold_is_refused() {
        rz::Setup_batch batch;
        batch.marks = All_read();
        batch.marks->scaling.dec = 0;
        window->apply(batch);
        QPushButton* send = edited("Command16", "FsAna=  1000.5;RifZero=      0");
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(shown_labels(), QStringList{"Label61"});
        QVERIFY(requests.empty());
        edited("Command16", "FsAna=  1000.0");
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(requests.size(), std::size_t{1});
    }

    void unchecked_groups_are_sent_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<rz::Group>("group");
        QTest::addColumn<bool>("still_marked");
        QTest::newRow("set-points") << "Command17"
                                    << "Set1=    150;Set2=   20.4" << rz::Group::Setpoints << true;
        QTest::newRow("operating mode") << "Command27"
                                        << "OpMode=2" << rz::Group::OpMode << true;
        // The division goes out at the press.
        QTest::newRow("division") << "Command26"
                                  << "ValDiv=3" << rz::Group::Division << false;
    }

    void unchecked_groups_are_sent() {
        QFETCH(QString, button);
        QFETCH(QString, edits);
        QFETCH(rz::Group, group);
        QFETCH(bool, still_marked);
        QPushButton* send = edited(button, edits);
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(requests.size(), std::size_t{1});
        QCOMPARE(requests[0].group, group);
        verify_holds(requests[0].values, edits);
        QCOMPARE(send->isEnabled(), still_marked);
        const char* marker = group == rz::Group::Setpoints ? "Shape6"
                             : group == rz::Group::OpMode  ? "Shape7"
                                                           : "Shape9";
        QCOMPARE(!Get(*window, marker)->isHidden(), still_marked);
    }

    // Enter in a field sends the group as its Send would, the field left first: a value
    // that keeps the focus, or a group with nothing to send, sends nothing.
    void enter_in_a_field_sends_its_group_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<rz::Group>("group");
        using G = rz::Group;
        QTest::newRow("filter") << "Filtro"
                                << "Command13"
                                << "Filtro=7" << true << G::Parameters;
        QTest::newRow("set-point in the status area") << "Set1"
                                                      << "Command17"
                                                      << "Set1=    150" << true << G::Setpoints;
        QTest::newRow("address") << "Indir"
                                 << "Command15"
                                 << "Indir=9" << true << G::Serial;
        QTest::newRow("analog full scale") << "FsAna"
                                           << "Command16"
                                           << "FsAna=   1000" << true << G::Analog;
        QTest::newRow("nothing changed") << "Filtro"
                                         << "Command13"
                                         << "" << false << G::Parameters;
        QTest::newRow("zero band out of range, focus kept")
            << "ZeroBand"
            << "Command13"
            << "ZeroBand=201" << false << G::Parameters;
    }
    void enter_in_a_field_sends_its_group() {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, edits);
        QFETCH(bool, sent);
        QFETCH(rz::Group, group);
        if (!edits.isEmpty()) edited(button, edits);
        auto* line = Get<QLineEdit>(*window, field);
        rz::test::Bring_into_view(*window, line);
        line->setFocus();
        QVERIFY(line->hasFocus());
        QTest::keyClick(line, Qt::Key_Return);
        // Sent or not, the focus ends in the field, ready for the next value.
        QTRY_VERIFY(line->hasFocus());
        if (!sent) {
            QCoreApplication::processEvents();
            QVERIFY(requests.empty());
            return;
        }
        QTRY_COMPARE(requests.size(), std::size_t{1});
        QCOMPARE(requests[0].group, group);
        verify_holds(requests[0].values, edits);
    }

    // A group of weights goes out in the instrument's divisions: not at all while the
    // division is not known, and never wrapped past the 65535 a register holds. The status
    // line, which may still tell an earlier write, says why nothing went out; once the
    // division is read the same Send goes out.
    void weights_wait_for_the_division_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<int>("step"); // 0: the division not known
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("label"); // shown with it, or empty
        QTest::newRow("set-points, division not read")
            << "Command17"
            << "Set1=  20.00" << 0 << "Non inviato (set-point): divisione non ancora letta"
            << "";
        QTest::newRow("analog output, division not read")
            << "Command16"
            << "FsAna=   1000" << 0 << "Non inviato (uscita analogica): divisione non ancora letta"
            << "";
        QTest::newRow("set-point past 65535 divisions of 0.05")
            << "Command17"
            << "Set1=9999.99" << 5 << "Non inviato (set-point): un peso oltre 65535 divisioni"
            << "";
        QTest::newRow("analog full scale past 65535 divisions of 0.05")
            << "Command16"
            << "FsAna=4000.00;RifZero=   0" << 5
            << "Non inviato (uscita analogica): un peso oltre 65535 divisioni"
            << "Label61";
    }
    void weights_wait_for_the_division() {
        QFETCH(QString, button);
        QFETCH(QString, edits);
        QFETCH(int, step);
        QFETCH(QString, told);
        QFETCH(QString, label);
        rz::Setup_batch batch;
        batch.written = {rz::Group::Setpoints, rz::Group::Analog};
        batch.marks = All_read();
        batch.marks->scaling = {step, 2};
        window->apply(batch);
        QPushButton* send = edited(button, edits);
        QTest::mouseClick(send, Qt::LeftButton);
        QVERIFY(requests.empty());
        QCOMPARE(window->outcome(), told);
        QCOMPARE(shown_labels(), label.isEmpty() ? QStringList{} : QStringList{label});
        QVERIFY(send->isEnabled());
        if (step != 0) return;
        batch = {};
        batch.marks = All_read();
        window->apply(batch);
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(requests.size(), std::size_t{1});
    }

    // Enter on a value the field refuses sends nothing and says why on the status line,
    // where "Set-points written" of the last Send would otherwise stand beside a value
    // that was never sent.
    void a_refused_enter_says_why_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("told");
        QTest::newRow("a fraction on no decimals")
            << "Set1"
            << "1000.5" << 1 << 0
            << "Non accettato (setpoint 1): 1000.5 ha decimali che lo strumento non ha";
        QTest::newRow("past 65535 divisions of 0.05")
            << "Set2"
            << "9999.99" << 5 << 2 << "Non accettato (setpoint 2): 9999.99 oltre 65535 divisioni";
        QTest::newRow("analog zero reference past 65535 divisions")
            << "RifZero"
            << "3300" << 5 << 2
            << "Non accettato (riferimento di zero): 3300 oltre 65535 divisioni";
    }
    void a_refused_enter_says_why() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, step);
        QFETCH(int, decimals);
        QFETCH(QString, told);
        rz::Setup_batch batch;
        batch.written = {rz::Group::Setpoints};
        batch.marks = All_read();
        batch.marks->scaling = {step, decimals};
        window->apply(batch);
        QCOMPARE(window->outcome(), QStringLiteral("Set-point scritti"));
        auto* line = Get<QLineEdit>(*window, field);
        rz::test::Bring_into_view(*window, line);
        line->setFocus();
        QVERIFY(line->hasFocus());
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(window->outcome(), told);
        QTRY_VERIFY(line->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(requests.empty());
        QCOMPARE(line->text(), typed);
    }

    // Timer2 puts out the configuration, serial and analog notices after two seconds;
    // the parameters' and outputs' notices wait for their group's next good Send.
    void short_lived_notices_go_after_two_seconds() {
        const std::pair<const char*, const char*> failing[] = {
            {"Command12", "Capac=      0;Teonet=    800"},
            {"Command13", "ZeroBand=201"},
            {"Command14", "Iste1= 70000"},
            {"Command15", "Indir=0"},
            {"Command16", "FsAna=      0;RifZero=      5"},
        };
        for (const auto& [button, edits] : failing)
            edited(button, edits)->click();
        QCOMPARE(shown_labels().size(), 5);
        // They stay until Timer2, two seconds after the last failed press, and not a tick
        // longer: its one timeout puts out exactly the short-lived ones.
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer2"));
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 2000);
        QSignalSpy fired(timer, &QTimer::timeout);
        QVERIFY(fired.wait(10000));
        QCOMPARE(shown_labels(), (QStringList{"Label58", "Label60"}));
        QVERIFY(requests.empty());
    }
};

QTEST_MAIN(Test_send_buttons)
#include "test_send_buttons.moc"
