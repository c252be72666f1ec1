// Typing into the setup window's fields: which keys each field takes, what a paste or a
// drop may bring, the whole text selected on entry, and the focus kept in a field left with
// a value out of range.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "open_form1.h"
#include "setup/ui/field_values.h"

Q_DECLARE_METATYPE(rz::Language)

using rz::Entry_field;
using rz::Form1;
using rz::test::Get;

namespace {

// What "a-,1/.2" leaves in a field of each key class, before the typing limit: the comma
// is a decimal field's point.
QString Left_of_mixed_keys(char key_class) {
    switch (key_class) {
    case 'd':
        return QStringLiteral(".1.2");
    default:
        return QStringLiteral("12");
    }
}

void Process_focus_changes() {
    // The focus sent back arrives one turn of the event loop after it left.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class Test_field_entry : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;

    Entry_field* field(const QString& name) {
        auto* entry = Get<Entry_field>(*window, name);
        rz::test::Bring_into_view(*window, entry);
        // The capacity opens locked and the test level hidden; their own features open them.
        entry->setEnabled(true);
        entry->show();
        return entry;
    }

    void focus(QWidget* control) {
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
    }

private slots:
    void init() { window = rz::test::Open_form1(); }
    void cleanup() { window.reset(); }

    void keys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // d decimal, i integer, D digits only: the classes of the entry rules.
        const std::pair<const char*, char> fields[] = {
            {"Capac", 'i'},        {"Sensib", 'd'},   {"Teonet", 'i'},    {"Teotara", 'i'},
            {"Campione", 'd'},     {"Filtro", 'i'},   {"Stabilità", 'i'}, {"Autozero", 'd'},
            {"Inseguimento", 'i'}, {"ZeroBand", 'i'}, {"Iste1", 'i'},     {"Iste2", 'i'},
            {"Disab1", 'i'},       {"Disab2", 'i'},   {"RiEcc1", 'i'},    {"RiEcc2", 'i'},
            {"Indir", 'i'},        {"RiRis", 'i'},    {"AddrCom2", 'i'},  {"FsAna", 'd'},
            {"RifZero", 'd'},      {"Set1", 'd'},     {"Set2", 'd'},      {"PercAna", 'D'},
        };
        for (const auto& [name, key_class] : fields)
            QTest::addRow("%s letters, signs, comma, slash", name)
                << QString::fromUtf8(name) << "a-,1/.2" << Left_of_mixed_keys(key_class);
        QTest::newRow("space and backspace in an integer field") << "Iste1"
                                                                 << "3 45\b"
                                                                 << "3 4";
        QTest::newRow("space and backspace in a decimal field") << "Set1"
                                                                << " 7.5\b"
                                                                << " 7.";
        QTest::newRow("neither space nor backspace in the test level") << "PercAna"
                                                                       << "3 45\b"
                                                                       << "345";
    }

    void keys() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        rz::test::Set_controls(*window, name + '=');
        Entry_field* entry = field(name);
        QTest::keyClicks(entry, typed);
        QCOMPARE(entry->text(), kept.left(entry->typing_limit()));
    }

    // Keys that type no character are the field's own, even where backspace is refused.
    void keys_that_type_nothing_pass() {
        Entry_field* entry = field(QStringLiteral("PercAna"));
        QTest::keyClicks(entry, QStringLiteral("123"));
        QTest::keyClick(entry, Qt::Key_Home);
        QTest::keyClick(entry, Qt::Key_Delete);
        QCOMPARE(entry->text(), QStringLiteral("23"));
        QTest::keyClick(entry, Qt::Key_Right);
        QTest::keyClicks(entry, QStringLiteral("9"));
        QCOMPARE(entry->text(), QStringLiteral("293"));
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(entry->selectedText(), QStringLiteral("293"));
    }

    // An input method commits characters as if typed: each is held to the class.
    void input_method_text_is_typed_text() {
        Entry_field* entry = field(QStringLiteral("Set1"));
        rz::test::Set_controls(*window, QStringLiteral("Set1="));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("-1,5"));
        QApplication::sendEvent(entry, &commit);
        QCOMPARE(entry->text(), QStringLiteral("1.5"));
    }

    void paste_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* how, const char* why, const char* name, const char* start,
                            const char* pasted, const char* result) {
            QTest::addRow("%s: %s", how, why) << how << name << start << pasted << result;
        };
        row("keys", "decimal", "Set1", "      0", "2.5", "2.5");
        row("keys", "spreadsheet cell", "Set1", "      0", "2.5\r\n", "2.5");
        row("keys", "decimal comma read as the point", "Set1", "      0", "1,5", "1.5");
        row("keys", "comma in an integer field refused whole", "Iste1", "     2", "1,5", "     2");
        row("keys", "two separators refused whole", "Set1", "      0", "1.234,5", "      0");
        row("keys", "minus refused whole", "Set2", "      0", "-20", "      0");
        row("keys", "point in an integer field", "Iste1", "     2", "2.5", "     2");
        row("keys", "too long for the field", "Indir", "15", "123", "15");
        row("keys", "fits the field", "Indir", "15", "12", "12");
        row("keys", "space in the test level", "PercAna", "", " 50", "");
        row("menu", "decimal comma read as the point", "Sensib", " 2.0000", "1,5", "1.5");
        row("menu", "comma in an integer field refused whole", "Stabilità", " 2", "1,5", " 2");
        row("menu", "digits", "Set1", "      0", "250", "250");
        row("drop", "minus refused whole", "Set1", "", "-20", "");
        row("drop", "digits", "Set1", "", "250", "250");
        row("drop", "too long for the field", "AddrCom2", "", "1000", "");
    }

    void paste() {
        QFETCH(QString, how);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        rz::test::Set_controls(*window, name + '=' + start);
        Entry_field* entry = field(name);
        focus(entry);
        entry->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        if (how == QLatin1String("keys")) {
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("menu")) {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    entry->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(entry, &click);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) paste = action;
            QVERIFY(paste);
            // Greyed when the clipboard holds nothing the field takes.
            QCOMPARE(paste->isEnabled(), result != start);
            paste->trigger();
            menu->close();
        } else {
            QMimeData dropped;
            dropped.setText(pasted);
            // Qt hands the drop to the widget that accepted the drag's entry.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton,
                                  Qt::NoModifier);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(entry, &enter);
            QApplication::sendEvent(entry, &drop);
        }
        QCOMPARE(entry->text(), result);
    }

    void whole_text_selected_on_entry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("by_mouse");
        QTest::addColumn<bool>("selected");
        QTest::newRow("Sensib clicked") << "Sensib" << true << true;
        QTest::newRow("Sensib given the focus") << "Sensib" << false << true;
        QTest::newRow("Capac given the focus") << "Capac" << false << true;
        QTest::newRow("Set1 clicked") << "Set1" << true << true;
        QTest::newRow("Iste2 clicked") << "Iste2" << true << true;
        QTest::newRow("input indicator clicked") << "Ingresso1" << true << true;
        QTest::newRow("zero reference clicked") << "RifZero" << true << false;
        QTest::newRow("zero reference given the focus") << "RifZero" << false << false;
        QTest::newRow("test level clicked") << "PercAna" << true << false;
    }

    void whole_text_selected_on_entry() {
        QFETCH(QString, name);
        QFETCH(bool, by_mouse);
        QFETCH(bool, selected);
        auto* control = Get<QLineEdit>(*window, name);
        rz::test::Bring_into_view(*window, control);
        control->setEnabled(true);
        control->show();
        if (control->text().isEmpty()) control->setText(QStringLiteral("50"));
        if (by_mouse)
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, control->height() / 2));
        else
            control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QCOMPARE(control->selectedText(), selected ? control->text() : QString());
    }

    void focus_on_leaving_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("others");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        const auto row = [](const char* name, const char* others, const char* typed, bool kept) {
            const QString shown = QString::fromUtf8(typed).trimmed().remove('\b');
            QTest::addRow("%s %s%s%s", name, shown.isEmpty() ? "blank" : qPrintable(shown),
                          *others ? ", " : "", others)
                << name << others << typed << kept;
        };
        row("Indir", "", "0", true);
        row("Indir", "", "1", false);
        row("Indir", "", "32", false);
        row("Indir", "", "33", true);
        row("AddrCom2", "", "0", true);
        row("AddrCom2", "", "126", false);
        row("AddrCom2", "", "127", true);
        row("RiRis", "", "100", false);
        row("RiRis", "", "101", true);
        row("Capac", "", "500000", false);
        row("Capac", "", "500001", true);
        row("PercAna", "", "100", false);
        row("PercAna", "", "101", true);
        row("ZeroBand", "", "200", false);
        row("ZeroBand", "", "201", true);
        row("Autozero", "", "10.0", false);
        row("Autozero", "", "10.1", true);
        row("Sensib", "", "4.0000", false);
        row("Sensib", "", "4.0001", true);
        row("Stabilità", "", "4", false);
        row("Stabilità", "", "5", true);
        row("Inseguimento", "", "5", true);
        row("Filtro", "", "9", false);
        row("Disab1", "", "999", false);
        row("RiEcc2", "", "999", false);
        row("Set1", "Capac=      0", "999999", false);
        row("Set1", "Capac=   1000", "1000", false);
        row("Set1", "Capac=   1000", "1000.5", true);
        row("Set2", "Capac=   1000", "1000.5", true);
        row("Iste1", "Capac=   1000", "1001", true);
        row("Iste2", "Capac=      0", "65000", false);
        row("Campione", "Capac=   1000", "1001", true);
        row("FsAna", "Capac=   1000", "1000.1", true);
        row("RifZero", "Capac=   1000", "1000", false);
        row("RifZero", "Capac=   1000", "1000.1", true);
        row("Teonet", "Capac=   1000;Teotara=    500", "600", true);
        row("Teonet", "Capac=   1000;Teotara=    500", "500", false);
        row("Teotara", "Capac=   1000;Teonet=    600", "500", true);
        row("Teonet", "Capac=      0;Teotara=    500", "600", false);
        // A field that must hold a number keeps the focus until it holds one.
        row("Indir", "", "\b", true);
        row("RiRis", "", "  ", true);
        row("Capac", "", "\b", true);
        row("AddrCom2", "", "1 2", true);
        // The others read an emptied field as 0.
        row("ZeroBand", "", "\b", false);
        row("Set1", "Capac=   1000", "\b", false);
    }

    void focus_on_leaving() {
        QFETCH(QString, name);
        QFETCH(QString, others);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        rz::test::Set_controls(*window, others);
        Entry_field* entry = field(name);
        focus(entry);
        entry->selectAll();
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Tab);
        Process_focus_changes();
        QCOMPARE(entry->hasFocus(), kept);
        // Nothing is corrected: the text stays as typed, selected for typing over where
        // the field selects on entry.
        QCOMPARE(entry->text(), QString(typed).remove('\b'));
        if (kept && name != QLatin1String("RifZero") && name != QLatin1String("PercAna"))
            QCOMPARE(entry->selectedText(), entry->text());
    }

    // Two fields that fail together: the one left first holds the focus until it fits;
    // the other, crossed on the way, neither checks nor pulls the focus to itself.
    void the_first_failing_field_holds_the_focus() {
        rz::test::Set_controls(*window, QStringLiteral("Capac=   1000;Teotara=    500"));
        Entry_field* net = field(QStringLiteral("Teonet"));
        Entry_field* dead_load = field(QStringLiteral("Teotara"));
        focus(net);
        QTest::keyClicks(net, QStringLiteral("600"));
        QTest::keyClick(net, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(net->hasFocus());

        QTest::mouseClick(dead_load, Qt::LeftButton);
        for (int turn = 0; turn < 10; ++turn) {
            QCoreApplication::processEvents();
            QVERIFY(net->hasFocus());
        }

        QTest::keyClicks(net, QStringLiteral("500"));
        QTest::mouseClick(dead_load, Qt::LeftButton);
        Process_focus_changes();
        QVERIFY(dead_load->hasFocus());
        QCOMPARE(dead_load->selectedText(), dead_load->text());
    }

    // A field left failing on a tab the user then leaves stops holding: the fields of the
    // tab shown are checked as ever.
    void a_hidden_field_lets_go() {
        Entry_field* auto_zero = field(QStringLiteral("Autozero"));
        focus(auto_zero);
        QTest::keyClicks(auto_zero, QStringLiteral("10.1"));
        QTest::keyClick(auto_zero, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(auto_zero->hasFocus());

        window->SSTab1()->setCurrentIndex(0);
        Process_focus_changes();
        Entry_field* sensitivity = field(QStringLiteral("Sensib"));
        focus(sensitivity);
        sensitivity->selectAll();
        QTest::keyClicks(sensitivity, QStringLiteral("4.5"));
        QTest::keyClick(sensitivity, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(sensitivity->hasFocus());
    }

    // The comma key enters a decimal field's point in either language: "1,5" is 1.5, never
    // 15. A field of whole numbers refuses it with a word on the status line.
    void comma_key_data() {
        QTest::addColumn<rz::Language>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("told");
        const rz::Language it = rz::Language::Italian, en = rz::Language::English;
        QTest::newRow("sensitivity, it") << it << "Sensib"
                                         << "1,5"
                                         << "1.5"
                                         << "Pronto";
        QTest::newRow("auto zero, it") << it << "Autozero"
                                       << "2,5"
                                       << "2.5"
                                       << "Pronto";
        QTest::newRow("set-point, en") << en << "Set1"
                                       << "20,05"
                                       << "20.05"
                                       << "Ready";
        QTest::newRow("zero band, it")
            << it << "ZeroBand"
            << "1,5"
            << "15"
            << "Non accettato (divisioni azzerabili): solo numeri interi";
        QTest::newRow("hysteresis, en") << en << "Iste1"
                                        << "1,5"
                                        << "15"
                                        << "Not taken (output 1 hysteresis): whole numbers only";
    }
    void comma_key() {
        QFETCH(rz::Language, language);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, told);
        window = rz::test::Open_form1(language);
        rz::test::Set_controls(*window, name + '=');
        Entry_field* entry = field(name);
        focus(entry);
        QTest::keyClicks(entry, typed);
        QCOMPARE(entry->text(), kept);
        QCOMPARE(window->outcome(), told);
    }

    // A refusal that keeps the focus names the field and the rule it broke, with its range.
    void refusal_names_field_and_range_data() {
        QTest::addColumn<rz::Language>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        const rz::Language it = rz::Language::Italian, en = rz::Language::English;
        QTest::newRow("sensitivity above 4, en")
            << en << "Sensib"
            << "4.5"
            << "Not taken (full scale output mV/V): 4.5 is out of range (up to 4.0000)";
        QTest::newRow("sensitivity with five decimals, it")
            << it << "Sensib"
            << "1.23456"
            << "Non accettato (sensibilità mV/V): 1.23456 ha più di 4 decimali";
        QTest::newRow("zero band, en")
            << en << "ZeroBand"
            << "201"
            << "Not taken (zero band): 201 is out of range (from 0 to 200)";
        QTest::newRow("serial address blank, it")
            << it << "Indir"
            << "\b"
            << "Non accettato (indirizzo seriale): serve un numero da 1 a 32";
    }
    void refusal_names_field_and_range() {
        QFETCH(rz::Language, language);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        window = rz::test::Open_form1(language);
        Entry_field* entry = field(name);
        focus(entry);
        entry->selectAll();
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(entry->hasFocus());
        QCOMPARE(window->outcome(), told);
        // Mended, the refusal no longer stands on the status line.
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral("2"));
        QTest::keyClick(entry, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(!entry->hasFocus());
        QVERIFY(window->outcome() == "Ready" || window->outcome() == "Pronto");
    }

    // Fewer decimals than the sensitivity has are the value they say: padded when the field
    // is left, and sent padded when Send is pressed from the field.
    void sensitivity_padded_when_left() {
        Entry_field* sensitivity = field(QStringLiteral("Sensib"));
        focus(sensitivity);
        sensitivity->selectAll();
        QTest::keyClicks(sensitivity, QStringLiteral("1,5"));
        QTest::keyClick(sensitivity, Qt::Key_Tab);
        Process_focus_changes();
        QVERIFY(!sensitivity->hasFocus());
        QCOMPARE(sensitivity->text(), QStringLiteral("1.5000"));

        // Still being typed in: what is read for a Send or a file is the padded value.
        focus(sensitivity);
        sensitivity->selectAll();
        QTest::keyClicks(sensitivity, QStringLiteral("2"));
        QCOMPARE(rz::Read_fields(window.get()).Sensib, std::string("2.0000"));
    }

    // The window opens with the focus put in Set1 before it is active (as the controller
    // opens it): the focus arrives with the window's activation, and the first key replaces
    // the full field's value as in any field entered.
    void first_key_at_open_replaces_the_set_point() {
        window.reset();
        Form1 opened;
        opened.load(rz::Language::Italian, rz::test::Address);
        opened.show();
        auto* set1 = Get<QLineEdit>(opened, QStringLiteral("Set1"));
        set1->setFocus(Qt::OtherFocusReason);
        opened.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&opened));
        QCOMPARE(opened.focusWidget(), set1);
        QCOMPARE(set1->text(), QStringLiteral("      0"));
        QTest::keyClicks(opened.focusWidget(), QStringLiteral("20"));
        QCOMPARE(set1->text(), QStringLiteral("20"));
    }

    // Going to another window and back neither checks the field nor selects its text:
    // the user comes back to the half-typed value as it was left.
    void another_window_in_between() {
        Entry_field* address = field(QStringLiteral("Indir"));
        focus(address);
        QTest::keyClicks(address, QStringLiteral("\b\b4"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Process_focus_changes();
        QVERIFY(address->hasFocus());
        QCOMPARE(address->text(), QStringLiteral("4"));
        QVERIFY(!address->hasSelectedText());
    }
};

QTEST_MAIN(Test_field_entry)
#include "test_field_entry.moc"
