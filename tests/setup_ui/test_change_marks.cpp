// The markers beside the Send buttons: which edit lights which marker under which read
// marks, and that values shown from the instrument never count as the user's changes.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "../core/param_edits.h"
#include "open_form1.h"
#include "setup/ui/group_controls.h"

using rz::Form1;
using rz::test::Get;

namespace {

// "1,3;setpoints;division;offline": the Group_read entries set, then the other marks.
rz::Read_marks Marks(const QString& which) {
    rz::Read_marks marks;
    for (const QString& word : which.split(';', Qt::SkipEmptyParts)) {
        if (word == QLatin1String("setpoints"))
            marks.Setpoints_read = true;
        else if (word == QLatin1String("division"))
            marks.scaling = {1, 0};
        else if (word == QLatin1String("offline"))
            marks.Offline_edit = true;
        else
            for (const QString& entry : word.split(','))
                marks.Group_read[entry.toUInt()] = 1;
    }
    return marks;
}

const rz::Read_marks All_read = Marks(QStringLiteral("1,3,4,5,6;setpoints;division"));

rz::Setup_batch Marks_batch(const rz::Read_marks& marks) {
    rz::Setup_batch batch;
    batch.marks = marks;
    return batch;
}

rz::Setup_batch All_groups_batch(const rz::Param_set& values) {
    rz::Setup_batch batch;
    for (const rz::Group_controls& controls : rz::All_group_controls())
        batch.groups.push_back(controls.group);
    batch.values = values;
    return batch;
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class Test_change_marks : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;

    // Typed as the user types, or an entry chosen from the list with the keyboard.
    void edit(const QString& name) {
        QWidget* control = Get(*window, name);
        rz::test::Bring_into_view(*window, control);
        control->setEnabled(true);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            QTest::keyClick(list, Qt::Key_Down);
            return;
        }
        auto* field = qobject_cast<QLineEdit*>(control);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1"));
    }

    void type(const char* name, const char* text) {
        auto* field = Get<QLineEdit>(*window, QString::fromUtf8(name));
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(text));
    }

    // Markers lit and Send buttons enabled, by marker name.
    QStringList lit() const {
        QStringList names;
        for (const rz::Group_controls& group : rz::All_group_controls()) {
            const bool shown = !Get(*window, Q(group.marker))->isHidden();
            const bool enabled = Get(*window, Q(group.send))->isEnabled();
            if (shown != enabled)
                names << Q(group.marker) + (shown ? " without its Send" : " Send alone");
            else if (shown)
                names << Q(group.marker);
        }
        return names;
    }

private slots:
    void init() { window = rz::test::Open_form1(); }
    void cleanup() { window.reset(); }

    void an_edit_marks_its_group_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QStringList>("lit");
        const auto row = [](const char* name, const char* control, const char* marks,
                            QStringList lit) { QTest::newRow(name) << control << marks << lit; };
        row("Sensib, configuration read", "Sensib", "1", {"Shape8"});
        row("Capac, configuration read", "Capac", "1", {"Shape8"});
        row("Teotara, configuration read", "Teotara", "1", {"Shape8"});
        row("Sensib, only the parameters read", "Sensib", "3", {});
        row("Sensib, offline", "Sensib", "1;offline", {});
        row("OpMode, configuration read", "OpMode", "1", {"Shape7"});
        row("ValDiv, division known", "ValDiv", "division", {"Shape9"});
        row("ValDiv, configuration read, division unknown", "ValDiv", "1", {});
        row("Filtro, parameters read", "Filtro", "3", {"Shape10"});
        row("ZeroBand, configuration read", "ZeroBand", "1", {});
        row("Iste1, outputs read", "Iste1", "4", {"Shape11"});
        row("NoSta2, outputs read", "NoSta2", "4", {"Shape11"});
        row("RiEcc2, outputs read, offline", "RiEcc2", "4;offline", {});
        row("Indir, serial read", "Indir", "5", {"Shape4"});
        row("BRCom2, serial read", "BRCom2", "5", {"Shape4"});
        row("DatiCom1, analog read", "DatiCom1", "6", {});
        row("RifZero, analog read", "RifZero", "6", {"Shape12"});
        row("CampoAna, analog read", "CampoAna", "6", {"Shape12"});
        row("Set1, set-points read", "Set1", "setpoints", {"Shape6"});
        row("Set2, every tab read but not the set-points", "Set2", "1,3,4,5,6;division", {});
        row("Campione, everything read", "Campione", "1,3,4,5,6;setpoints;division", {});
    }

    void an_edit_marks_its_group() {
        QFETCH(QString, control);
        QFETCH(QString, marks);
        QFETCH(QStringList, lit);
        // Offline editing is the window's own switch; the loop's marks follow it later.
        window->show_offline_edit(marks.contains(QLatin1String("offline")));
        window->apply(Marks_batch(Marks(marks)));
        edit(control);
        QCOMPARE(this->lit(), lit);
    }

    // The marker lit by an earlier edit goes out when the group is edited under a false
    // condition.
    void an_edit_while_offline_puts_the_marker_out() {
        window->apply(Marks_batch(Marks(QStringLiteral("1"))));
        edit(QStringLiteral("Sensib"));
        QCOMPARE(lit(), QStringList{"Shape8"});
        window->show_offline_edit(true);
        QCOMPARE(lit(), QStringList{"Shape8"});
        edit(QStringLiteral("Sensib"));
        QCOMPARE(lit(), QStringList{});
    }

    // The loop reads every group again (a file about to be saved) while its marks say
    // they were read: the values shown are the instrument's, nothing is to be sent.
    void groups_shown_from_the_instrument_light_nothing() {
        window->apply(Marks_batch(All_read));
        window->apply(All_groups_batch(rz::test::Edited_set(
            "Capac=   5000;Filtro=4;Iste1=   300;NeLor2=2;Indir=7;Baud=3;FsAna=   4000;"
            "TipoAna=1;Set1=    100;ValDiv=4;OpMode=1",
            rz::test::Address)));
        QCOMPARE(lit(), QStringList{});
        QCOMPARE(Get<QLineEdit>(*window, "Filtro")->text(), QStringLiteral("4"));
        // The marks still count for the user's edits.
        edit(QStringLiteral("Filtro"));
        QCOMPARE(lit(), QStringList{"Shape10"});
    }

    // The first read of each group comes in one batch with the marks it set.
    void first_reads_and_their_marks_in_one_batch() {
        rz::Setup_batch batch = All_groups_batch(rz::test::Edited_set("Set1=    100"));
        batch.marks = All_read;
        window->apply(batch);
        QCOMPARE(lit(), QStringList{});
        edit(QStringLiteral("Set1"));
        QCOMPARE(lit(), QStringList{"Shape6"});
    }

    // Read again or acknowledged, the group has nothing left to send; the others keep
    // their changes.
    void a_group_read_again_or_written_drops_its_marker() {
        window->apply(Marks_batch(All_read));
        for (const char* name : {"Iste1", "Set2", "AddrCom2"})
            edit(QString::fromUtf8(name));
        QCOMPARE(lit(), (QStringList{"Shape11", "Shape4", "Shape6"}));
        rz::Setup_batch read;
        read.groups = {rz::Group::Outputs};
        read.values = window->field_values();
        window->apply(read);
        QCOMPARE(lit(), (QStringList{"Shape4", "Shape6"}));
        rz::Setup_batch written;
        written.written = {rz::Group::Serial};
        window->apply(written);
        QCOMPARE(lit(), QStringList{"Shape6"});
    }

    // A field typed back to what the instrument holds leaves nothing to send, however it is
    // spaced or padded.
    void typed_back_puts_the_marker_out() {
        window->apply(Marks_batch(All_read));
        window->apply(All_groups_batch(rz::test::Edited_set("Filtro=4;Sensib= 2.0000")));
        type("Filtro", "7");
        QCOMPARE(lit(), QStringList{"Shape10"});
        type("Filtro", "4");
        QCOMPARE(lit(), QStringList{});
        type("Sensib", "2");
        QCOMPARE(lit(), QStringList{});
        type("Sensib", "2.5");
        QCOMPARE(lit(), QStringList{"Shape8"});
    }

    // Changed again while the Send was on its way: the acknowledgement is of the value sent,
    // and the newer one stays to send.
    void a_change_made_while_sending_stays_marked() {
        window->apply(Marks_batch(All_read));
        window->apply(All_groups_batch(rz::test::Edited_set("Filtro=4")));
        type("Filtro", "7");
        Get<QPushButton>(*window, "Command13")->click();
        type("Filtro", "8");
        rz::Setup_batch written;
        written.written = {rz::Group::Parameters};
        window->apply(written);
        QCOMPARE(lit(), QStringList{"Shape10"});
        type("Filtro", "7");
        QCOMPARE(lit(), QStringList{});
    }
};

QTEST_MAIN(Test_change_marks)
#include "test_change_marks.moc"
