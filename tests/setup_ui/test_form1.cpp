// The setup window as the user meets it: captions in both languages, the state it opens in,
// what the setup loop's batches change, setup mode on and off, the signals of its controls,
// names for screen readers, and captions that fit their controls whatever the font.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "../core/param_edits.h"
#include "core/texts.h"
#include "setup/ui/entry_field.h"
#include "setup/ui/form1.h"
#include "setup/ui/lamp_shape.h"

using rz::Form1;
using rz::Language;

namespace {

constexpr int Address = 15;

// Instrument address passed to every load. The caption rows expect it at the end of the title as
// "Addr. 15", and load_shows_nothing_pending expects it as "15" in both Indir and IndStr.
const char* const Send_buttons[] = {"Command12", "Command13", "Command14", "Command15",
                                    "Command16", "Command17", "Command26", "Command27"};
// Markers that a load must leave hidden. The unsent-values test expects Shape8 to appear together
// with an enabled Command12 while configuration values wait to be sent; show_everything shows all
// of them for the layout checks.
const char* const Markers[] = {"Shape4", "Shape6",  "Shape7",  "Shape8",
                               "Shape9", "Shape10", "Shape11", "Shape12"};
// Lamps pair by position with Lamp_labels: Shape1 with Label2, Shape2 with Label7, Shape3 with
// Label8 and Shape5 with Label10. The batch tests check exactly these pairs, so a lamp and its
// label must switch together.
const char* const Lamps[] = {"Shape1", "Shape2", "Shape3", "Shape5"};
const char* const Lamp_labels[] = {"Label2", "Label7", "Label8", "Label10"};
// Labels that stay hidden after a load. Entering setup mode also hides Label60, as
// setup_mode_on_and_off checks.
const char* const Error_labels[] = {"Label9", "Label53", "Label58", "Label60", "Label61"};
// Shown only while the output test or the analog test runs.
const char* const Test_controls[] = {"Frame7",    "Frame8",    "Label45",   "Label42",  "Label50",
                                     "Label51",   "Label52",   "PercAna",   "Command9", "Command10",
                                     "Command11", "Command24", "Command25", "Command23"};

// Picks the user-visible text by trying each captioned kind in turn. The fallback text is not
// empty, so an unsupported kind fails a caption comparison with a readable value instead of
// comparing equal to an empty expected caption.
QString caption_of(const QObject* control) {
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    if (auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
    if (auto* action = qobject_cast<const QAction*>(control)) return action->text();
    return QStringLiteral("<not a captioned control>");
}

// Controls Qt makes for its own widgets (the tab bar's scroll arrows) are Qt's to name.
bool made_by_qt(const QWidget* widget) {
    // Only the direct parent is looked at. A widget whose parent is a tab bar or a menu bar counts
    // as Qt's; its own children, or children of other Qt internals, do not.
    return qobject_cast<const QTabBar*>(widget->parentWidget()) ||
           qobject_cast<const QMenuBar*>(widget->parentWidget());
}

// The rectangle a button's caption is drawn in, as its style lays it out.
QRect caption_room(const QAbstractButton* button) {
    // The option is filled from the widget as the style would fill it for painting: initFrom
    // copies state, rectangle, palette and font metrics. The text is set separately because
    // initFrom does not take it, and the content rectangle depends on it.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QPushButton*>(button))
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    // Any other kind, such as a check box, gets an empty rectangle of width 0. clipped therefore
    // reports any non-empty caption on such a control as not fitting.
    return {};
}

// Why the caption does not fit, or empty text when it does. Measured with the control's
// own font, so it holds whatever font the system resolves.
QString clipped(const QWidget* widget) {
    // Metrics come from the widget's resolved font, not from the application font, so a
    // per-control font size is measured as drawn.
    const QFontMetrics fm = widget->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) return {};
        // contentsRect already excludes the frame; the label's margin is then taken off each side.
        // For example, a 100x20 contents rectangle with margin 2 leaves 96x16.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        // Passing the alignment and the word-wrap flag makes boundingRect lay the text out as the
        // label does. With wrapping, a long caption grows downward, and the height check catches
        // it.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = fm.boundingRect(room, flags, label->text());
        // The needed rectangle must lie wholly inside the room. Text that is too wide can stick
        // out on the left when it is right-aligned, so both edges count.
        if (!room.contains(needed))
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) return {};
        // Tool buttons are judged by their size hint alone, and only by width, since their caption
        // layout is not a push-button or radio-button content rectangle.
        if (qobject_cast<const QToolButton*>(button)) {
            if (button->sizeHint().width() > button->width())
                return QStringLiteral("needs %1, has %2")
                    .arg(button->sizeHint().width())
                    .arg(button->width());
            return {};
        }
        const QRect room = caption_room(button);
        // The caption is measured as a single line. Its advance is compared with the content width
        // and one line height with the content height; the message reports only the widths.
        const int needed = fm.horizontalAdvance(button->text());
        if (needed > room.width() || fm.height() > room.height())
            return QStringLiteral("needs %1, has %2").arg(needed).arg(room.width());
        return {};
    }
    // A group box's minimum size hint includes the title width, so a title wider than the frame
    // shows up here. Height is not checked, and a box that fits falls through to the empty result
    // below.
    if (auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        if (frame->minimumSizeHint().width() > frame->width())
            return QStringLiteral("title needs %1, has %2")
                .arg(frame->minimumSizeHint().width())
                .arg(frame->width());
    }
    return {};
}

} // namespace

// Registers Language with the meta-type system, so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(rz::Language)

class Test_form1 : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> window;

    // Looks a control up by object name through Form1::control. W defaults to QWidget;
    // get<QObject> is used for actions and menus. A missing name ends the whole run with qFatal,
    // so a renamed control stops every test instead of leading to a null dereference.
    template <class W = QWidget> W* get(const char* name) const {
        W* control = window->control<W>(name);
        if (!control) qFatal("no control %s", name);
        return control;
    }
    // Shown as far as the control itself decides: a control on a tab page counts as shown
    // while the tabs or its page are hidden, if it would appear with them.
    bool shown(const char* name) const {
        // The search starts at the window, so controls outside the tabs are judged against the
        // whole window.
        const QWidget* control = get(name);
        const QWidget* top = window.get();
        // Walks up from the control. A widget whose grandparent is SSTab1 sits directly in the tab
        // widget's page stack, so it is the page itself. Visibility is then judged only up to that
        // page, ignoring whether the page or the tabs are hidden.
        for (const QWidget* w = control; w->parentWidget(); w = w->parentWidget())
            if (w->parentWidget()->parentWidget() == window->SSTab1()) top = w;
        return control->isVisibleTo(top);
    }

    // Unlike a bare load, this shows the window and waits until it is exposed. Tests that click,
    // use signal spies or need a real layout call this.
    void open(Language language) {
        window->load(language, Address);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Everything the loop and the test buttons can show later, for the layout checks.
    void show_everything() {
        // Everything that only the loop or a running test would show is made visible, so the
        // layout checks also cover the crowded state.
        for (const char* name : Markers)
            get(name)->show();
        for (const char* name : Error_labels)
            get(name)->show();
        for (const char* name : Test_controls)
            get(name)->show();
        get("Command8")->hide();
        get("Command22")->hide();
    }

private slots:
    // init and cleanup run around every test function and every data row, so each row starts from
    // a freshly built, unloaded window.
    void init() { window = std::make_unique<Form1>(); }
    void cleanup() { window.reset(); }

    // The control column holds an object name, "title" for the window title, or "SSTab1.N" for the
    // text of tab N. Captions are compared exactly, including trailing and doubled spaces.
    void captions_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* name, Language language, const char* control,
                            const char* caption) {
            QTest::newRow(name) << language << control << QString::fromUtf8(caption);
        };
        row("title it", Language::Italian, "title",
            "Gestione Parametri e Setup Strumento Rizeraz - Addr. 15");
        row("title en", Language::English, "title", "RADUZEZE SET UP MENU - Addr. 15");
        row("tab 0 it", Language::Italian, "SSTab1.0", "Costanti Peso");
        row("tab 1 it", Language::Italian, "SSTab1.1", "Taratura");
        row("tab 2 it", Language::Italian, "SSTab1.2", "Param. Peso");
        row("tab 3 it", Language::Italian, "SSTab1.3", "Config. Uscite");
        row("tab 4 it", Language::Italian, "SSTab1.4", "Seriale");
        row("tab 5 it", Language::Italian, "SSTab1.5", "Analogica");
        row("tab 6 it", Language::Italian, "SSTab1.6", "Test");
        row("tab 0 en", Language::English, "SSTab1.0", "Configuration");
        row("tab 3 en", Language::English, "SSTab1.3", "Relay Outputs");
        row("menu Reset en", Language::English, "Reset", "Reset instrument memory");
        row("menu Reset it", Language::Italian, "Reset", "Cancellazione memoria strumento");
        row("menu opz en", Language::English, "opz", "Option");
        row("menu Econf it", Language::Italian, "Econf", "Edit Configurazione Fuori linea");
        row("weight caption it", Language::Italian, "Label1", "Peso Lordo");
        row("weight caption en", Language::English, "Label1", "Gross Weight");
        row("setup button it", Language::Italian, "Command1", "Setup Strumento");
        row("setup button en", Language::English, "Command1", "Setup");
        row("accented caption", Language::Italian, "Label11",
            "Sensibilità media dei trasduttori in mV/V");
        row("set-point, trailing space", Language::English, "Label5", "Setpoint 1 value ");
        row("data format it", Language::Italian, "Label62",
            "Formato Dati (N-8-2/E-8-1/O-8-1 per MODBUS)");
        row("error label en", Language::English, "Label58", "ATTENTION !!!     Illegal data value");
        row("output column heading en", Language::English, "Label30", "Output 2 ");
        row("test hint, two spaces", Language::English, "Label45", "To select  the configuration");
        row("test start it", Language::Italian, "Command22", "Inizio Test");
        row("zero button", Language::English, "Command2", "->0<-");
        row("adjustment step", Language::Italian, "Command19", ">>");
        row("percent label", Language::Italian, "Label52", " %");
    }

    void captions() {
        QFETCH(Language, language);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // Only loaded, never shown: the captions are expected to be set by load itself.
        window->load(language, Address);
        QString shown;
        if (control == QLatin1String("title"))
            shown = window->windowTitle();
        else if (control.startsWith(QLatin1String("SSTab1.")))
            shown = window->SSTab1()->tabText(control.mid(7).toInt());
        else
            shown = caption_of(get<QObject>(control.toUtf8().constData()));
        QCOMPARE(shown, caption);
    }

    void send_buttons_read_invia_or_send_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("it") << Language::Italian << "Invia";
        QTest::newRow("en") << Language::English << "Send";
    }

    // All eight send buttons share one caption per language, "Invia" or "Send".
    void send_buttons_read_invia_or_send() {
        QFETCH(Language, language);
        QFETCH(QString, caption);
        window->load(language, Address);
        for (const char* name : Send_buttons)
            QCOMPARE(get<QPushButton>(name)->text(), caption);
    }

    // A catalogue row naming no control, or a control left without a caption, is a slip in
    // one of the two tables.
    void every_caption_row_has_its_control_and_every_control_its_caption() {
        // Only English is loaded, since every row key is checked only for having a control; the
        // texts themselves are covered by the caption rows.
        window->load(Language::English, Address);
        for (const rz::Text_row& row : rz::Text_rows()) {
            // The key is built from a pointer and a length, so it converts correctly even when it
            // is not null-terminated.
            const QString key = QString::fromUtf8(row.key.data(), row.key.size());
            // Only keys shaped "Form1.<name>", with exactly one dot, name a control. "Form1.title"
            // is the window title, not a control, so it is skipped along with any other key.
            if (!key.startsWith(QLatin1String("Form1.")) || key.count('.') != 1 ||
                key == QLatin1String("Form1.title"))
                continue;
            // mid(6) drops "Form1.". get ends the run on a name that has no control, so a
            // catalogue slip shows as a fatal "no control" message.
            QVERIFY2(get<QObject>(key.mid(6).toUtf8().constData()), qPrintable(key));
        }
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            // Labels and group boxes are checked whoever made them; buttons only when their parent
            // is not a tab bar or a menu bar.
            const bool captioned =
                qobject_cast<const QLabel*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
                (qobject_cast<const QAbstractButton*>(widget) && !made_by_qt(widget));
            if (captioned)
                QVERIFY2(!caption_of(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    // Each name must appear once among all descendants, so a lookup by name cannot land on the
    // wrong control. Empty names and Qt's own "qt_" children are skipped.
    void object_names_are_unique() {
        QSet<QString> seen;
        for (const QObject* object : window->findChildren<QObject*>()) {
            const QString name = object->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
    }

    // A selected index of -1 means nothing is selected, and the shown column then holds the
    // placeholder text.
    void lists_after_load_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* name, Language language, const char* list, int entries,
                            int selected, const char* shown) {
            QTest::newRow(name) << language << list << entries << selected << shown;
        };
        // Entries count every item of the list, and selected is the index load leaves current.
        row("Baud 9600", Language::Italian, "Baud", 5, 1, "9600");
        row("ValDiv 1", Language::English, "ValDiv", 15, 9, "1");
        row("OpMode it", Language::Italian, "OpMode", 3, 0, "Netto");
        row("OpMode en", Language::English, "OpMode", 3, 0, "Net");
        row("NeLor2 en", Language::English, "NeLor2", 3, 0, "Net");
        row("ApCh1 it", Language::Italian, "ApCh1", 2, 0, "N.Aperta");
        row("NoSta2 en", Language::English, "NoSta2", 2, 0, "Immediate");
        row("ModSer it", Language::Italian, "ModSer", 7, 0, "Nessuno");
        row("TipoAna en", Language::English, "TipoAna", 3, 0, "Net");
        row("CampoAna", Language::Italian, "CampoAna", 4, 0, "0-20mA");
        // First text shown, nothing selected.
        row("DatiCom1", Language::Italian, "DatiCom1", 9, -1, "N-7-2");
        row("ProtoCom2 en", Language::English, "ProtoCom2", 3, -1, "None");
        row("BRCom2", Language::English, "BRCom2", 3, -1, "125");
    }

    void lists_after_load() {
        QFETCH(Language, language);
        QFETCH(QString, list);
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(QString, shown);
        window->load(language, Address);
        const QComboBox* combo = get<QComboBox>(list.toUtf8().constData());
        QCOMPARE(combo->count(), entries);
        QCOMPARE(combo->currentIndex(), selected);
        // With no selection currentText is empty, so the placeholder is what the user sees in the
        // list.
        QCOMPARE(selected < 0 ? combo->placeholderText() : combo->currentText(), shown);
    }

    // The list holds 9 entries after load, so indexes 6 to 8 are its last three.
    void data_format_list_ends_with_the_modbus_formats() {
        window->load(Language::Italian, Address);
        const QComboBox* list = get<QComboBox>("DatiCom1");
        QCOMPARE(list->itemText(6), QStringLiteral("N-8-2"));
        QCOMPARE(list->itemText(7), QStringLiteral("E-8-1"));
        QCOMPARE(list->itemText(8), QStringLiteral("O-8-1"));
    }

    void load_shows_nothing_pending() {
        window->load(Language::Italian, Address);
        for (const char* name : Send_buttons)
            QVERIFY2(!get(name)->isEnabled(), name);
        for (const char* name : Markers)
            QVERIFY2(!shown(name), name);
        for (const char* name : Lamps)
            QVERIFY2(!get<rz::Lamp_shape>(name)->is_on(), name);
        for (const char* name : Lamp_labels)
            QVERIFY2(!get(name)->isEnabled(), name);
        for (const char* name : Error_labels)
            QVERIFY2(!shown(name), name);
        // The gross-weight option starts checked, which matches Label1 reading "Peso Lordo" in the
        // Italian captions.
        QVERIFY(get<QRadioButton>("Option2")->isChecked());
        QCOMPARE(get<QLineEdit>("Indir")->text(), QStringLiteral("15"));
        QCOMPARE(get<QLineEdit>("IndStr")->text(), QStringLiteral("15"));
        QCOMPARE(get<QLineEdit>("OffZero")->text(), QStringLiteral("0"));
        QCOMPARE(get<QLineEdit>("OffFS")->text(), QStringLiteral("0"));
        // The capacity opens locked; "New Configuration" unlocks it.
        QVERIFY(!get("Capac")->isEnabled());
        // Command28 is the "New Configuration" button (see the accessible-name rows) and stays
        // usable while Capac is locked.
        QVERIFY(get("Command28")->isEnabled());
    }

    void load_leaves_both_tests_idle() {
        // Loaded over a window left mid-test, as a second load would find it.
        for (const char* name : Test_controls)
            get(name)->show();
        // U1on checked and Command8 disabled stand for an output test in progress; the load that
        // follows must undo both.
        get<QRadioButton>("U1on")->setChecked(true);
        get("Command8")->setEnabled(false);
        window->load(Language::Italian, Address);
        for (const char* name : Test_controls)
            QVERIFY2(!shown(name), name);
        // After load the start buttons are shown again, Command8 is usable, and both outputs are
        // set off.
        QVERIFY(shown("Command22") && shown("Command8"));
        QVERIFY(get("Command8")->isEnabled());
        QVERIFY(get<QRadioButton>("U1off")->isChecked());
        QVERIFY(get<QRadioButton>("U2off")->isChecked());
    }

    void load_starts_out_of_setup_mode() {
        window->load(Language::English, Address);
        // isVisibleTo(window) is used because the window is never shown here; isVisible would be
        // false anyway.
        QVERIFY(!window->SSTab1()->isVisibleTo(window.get()));
        QVERIFY(window->opz()->menuAction()->isEnabled());
        QVERIFY(get<QAction>("Econf")->isEnabled());
        QVERIFY(!get<QAction>("SConf")->isEnabled());
    }

    // Offline, nothing that acts on the instrument can be used, in or out of setup mode, and
    // edits mark nothing even for groups read before; switched off, all of it comes back.
    void offline_editing_switches() {
        // Controls that act on the instrument: adjustment and step buttons, the sample field, two
        // labels, and the two test start buttons.
        constexpr const char* Instrument_controls[] = {
            "Command2", "Command3",  "Campione",  "Label16",  "Label19",  "Command4",
            "Command7", "Command18", "Command21", "Command8", "Command22"};
        window->load(Language::Italian, Address);
        rz::Setup_batch read;
        // A batch carrying read marks, applied while connected, so the window holds marks that
        // offline editing must then override.
        read.marks = rz::Read_marks{{0, 1, 0, 1, 0, 0, 0, 0}, true, true, {}};
        window->apply(read);
        window->show_offline_edit(true);
        QVERIFY(get<QAction>("Econf")->isChecked());
        QVERIFY(get<QAction>("SConf")->isEnabled());
        // The weight box reads " Edit " while offline and goes back to six spaces when offline
        // editing ends.
        QCOMPARE(window->Peso()->text(), QStringLiteral(" Edit "));
        // Both setup-mode states are tried with offline true, and neither may re-enable an
        // instrument control.
        for (bool setup_mode : {true, false}) {
            window->show_setup_mode(setup_mode, true);
            for (const char* name : Instrument_controls)
                QVERIFY2(!get(name)->isEnabled(), name);
        }
        QVERIFY(window->opz()->menuAction()->isEnabled());
        // A batch of the loop from before it took the switch does not bring the marks back.
        window->apply(read);
        // Capac is in the configuration group, and Command12 is that group's send button, so an
        // offline edit must not enable it.
        get<QLineEdit>("Capac")->setText("1234");
        QVERIFY(!get("Command12")->isEnabled());

        window->show_offline_edit(false);
        QVERIFY(!get<QAction>("Econf")->isChecked());
        QVERIFY(!get<QAction>("SConf")->isEnabled());
        QCOMPARE(window->Peso()->text(), QStringLiteral("      "));
        for (const char* name : Instrument_controls)
            QVERIFY2(get(name)->isEnabled(), name);
        // Once offline editing is off, the same kind of edit enables the configuration send button
        // again.
        get<QLineEdit>("Capac")->setText("4321");
        QVERIFY(get("Command12")->isEnabled());
    }

    // Texts the program shows keep their padding; what the user types stops at the limit.
    void typing_limits_data() {
        // Initial texts keep their leading spaces, and ZeroBand and PercAna start empty.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("initial");
        const auto row = [](const char* field, int limit, const char* initial) {
            QTest::newRow(field) << QString::fromUtf8(field) << limit << initial;
        };
        row("Set1", 7, "      0");
        row("Capac", 7, "      0");
        row("Sensib", 7, " 2.0000");
        row("RifZero", 7, "      0");
        row("Campione", 7, "      0");
        row("Iste2", 6, "     2");
        row("Autozero", 4, "  0.0");
        row("Disab1", 3, "   0");
        row("RiEcc2", 3, "   0");
        row("ZeroBand", 3, "");
        row("AddrCom2", 3, "  1");
        row("PercAna", 3, "");
        row("Indir", 2, "15");
        row("Filtro", 1, " 2");
        row("Stabilità", 1, " 2");
        row("Inseguimento", 1, " 2");
    }

    void typing_limits() {
        QFETCH(QString, field);
        QFETCH(int, limit);
        QFETCH(QString, initial);
        window->load(Language::Italian, Address);
        auto* edit = get<rz::Entry_field>(field.toUtf8().constData());
        // Enabled first because some fields, such as Capac, open locked, and key events would not
        // reach a disabled field.
        edit->setEnabled(true);
        QCOMPARE(edit->text(), initial);

        // The cursor moves to the end without selecting. A program-set text already at or over the
        // limit keeps its length: Set1's "      0" is 7 at limit 7 and stays, while ZeroBand's ""
        // at limit 3 becomes "9".
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QCOMPARE(edit->text(), initial.size() >= limit ? initial : initial + '9');

        // Typing over a selection keeps only the first limit characters: at limit 3 the text
        // becomes "987".
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("987654321"));
        QCOMPARE(edit->text(), QStringLiteral("987654321").left(limit));

        // A figure replaced at the front goes where the cursor is.
        edit->home(false);
        // Delete removes the first figure and "1" goes in at the front. At limit 3, "987" becomes
        // "87" and then "187"; at limit 1, "9" becomes "" and then "1".
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QStringLiteral("1"));
        QCOMPARE(edit->text(), QStringLiteral("187654321").left(limit));
    }

    // Names read the caption followed by a bracketed code where the parameter has one.
    // Output-column fields are prefixed with their column heading, and send buttons append, in
    // brackets, the captions of what they send.
    void accessible_names_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* name, Language language, const char* control,
                            const char* accessible) {
            QTest::newRow(name) << language << QString::fromUtf8(control)
                                << QString::fromUtf8(accessible);
        };
        row("field en", Language::English, "Capac", "Total capacity of transducers (CAPAC)");
        row("field it", Language::Italian, "Stabilità",
            "Stabilizzazione del peso (0 = stabilità rapida  4 = stabilità accurata  "
            "standard 2) (MOTION)");
        row("list en", Language::English, "ValDiv", "Display resolution (DSPDIV)");
        row("output column", Language::English, "NeLor2", "Output 2 Operating mode (MODE)");
        row("output column it", Language::Italian, "Iste1",
            "Uscita 1 Isteresi rispetto al Setpoint impostato (standard 2) (HYST)");
        row("no code", Language::English, "Set2", "Setpoint 2 value");
        row("weight box", Language::Italian, "Peso", "Peso Lordo");
        row("send", Language::English, "Command12", "Send (Configuration)");
        row("send it", Language::Italian, "Command26", "Invia (Valore Divisione del peso)");
        row("set-points send", Language::English, "Command17",
            "Send (Setpoint 1 value, Setpoint 2 value)");
        row("step", Language::English, "Command18", "Zero adjustment -20");
        row("option", Language::English, "U2on", "ON (Output 2)");
        row("plain button", Language::English, "Command28", "New Configuration");
    }

    void accessible_names() {
        QFETCH(Language, language);
        QFETCH(QString, control);
        QFETCH(QString, name);
        window->load(language, Address);
        QCOMPARE(get(control.toUtf8().constData())->accessibleName(), name);
    }

    // Only Italian is loaded, since the check is only that a name exists, not its wording.
    void every_field_list_and_button_has_a_name() {
        window->load(Language::Italian, Address);
        int checked = 0;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            // Line edits, lists and buttons need a name; buttons made inside a tab bar or menu bar
            // are skipped.
            const bool named_kind = qobject_cast<const QLineEdit*>(widget) ||
                                    qobject_cast<const QComboBox*>(widget) ||
                                    qobject_cast<const QAbstractButton*>(widget);
            if (!named_kind || made_by_qt(widget)) continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            ++checked;
        }
        // The count guards against the loop matching nothing and passing trivially.
        QVERIFY(checked > 0);
        // The two menus must have their own names, and each item that is not a separator must have
        // text for a screen reader to announce.
        for (const QMenu* menu : {window->opz(), window->Edit()}) {
            QVERIFY(!menu->accessibleName().isEmpty());
            for (const QAction* item : menu->actions())
                QVERIFY(item->isSeparator() || !item->text().isEmpty());
        }
    }

    void labels_lead_to_their_fields() {
        window->load(Language::Italian, Address);
        // Each buddy lets the label's mnemonic move focus to the field it describes.
        QCOMPARE(get<QLabel>("Label3")->buddy(), get("Capac"));
        QCOMPARE(get<QLabel>("Label62")->buddy(), get("DatiCom1"));
        QCOMPARE(get<QLabel>("Label1")->buddy(), get("Peso"));
    }

    // The emitted mode is 1, 2 or 3 for Option1, Option2 and Option4. The net and gross captions
    // start with two spaces; peak has none.
    void weight_choice_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("net it") << Language::Italian << "Option1" << 1 << "  Peso Netto";
        QTest::newRow("gross it") << Language::Italian << "Option2" << 2 << "  Peso Lordo";
        QTest::newRow("peak it") << Language::Italian << "Option4" << 3 << "Picco";
        QTest::newRow("net en") << Language::English << "Option1" << 1 << "  Net weight";
        QTest::newRow("gross en") << Language::English << "Option2" << 2 << "  Gross weight";
        QTest::newRow("peak en") << Language::English << "Option4" << 3 << "Peak Hold";
    }

    void weight_choice() {
        QFETCH(Language, language);
        QFETCH(QString, option);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        open(language);
        // From another choice, so that every option's click is a change.
        get<QRadioButton>(mode == 1 ? "Option4" : "Option1")->click();
        // The spy is created after the pre-click, so it counts only the click under test.
        QSignalSpy chosen(window.get(), &Form1::weight_mode_chosen);
        get<QRadioButton>(option.toUtf8().constData())->click();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), mode);
        QCOMPARE(get<QLabel>("Label1")->text(), caption);
        // The weight box takes the caption without its leading spaces as its accessible name, for
        // example "Peso Netto".
        QCOMPARE(window->Peso()->accessibleName(), caption.trimmed());
    }

    void batch_fills_its_groups_only_and_selects_the_tab_quietly() {
        open(Language::Italian);
        // Setup mode is entered connected (the second argument is the offline flag), so the tabs
        // are shown and can be clicked.
        window->show_setup_mode(true, false);
        QSignalSpy tabs(window.get(), &Form1::tab_changed);

        rz::Setup_batch batch;
        batch.groups = {rz::Group::Outputs};
        // Capac is given a value too, so the test can show that a value outside the batch's groups
        // is not written.
        batch.values = rz::test::Edited_set(
            "NeLor2=2;ApCh1=1;PoNe2=1;NoSta1=1;Iste1=   100;Disab2=  5;Capac=   5000", Address);
        batch.tab = 3;
        // Status boxes and lamps are applied whatever the groups are. Net lights Shape3 and
        // enables Label8; Output2 lights Shape2 and enables Label7.
        batch.boxes = {{rz::Status_box::Peso, "  12.5"}, {rz::Status_box::Versione, "12"}};
        batch.lamps = {{rz::Lamp::Net, true}, {rz::Lamp::Output2, true}};
        window->apply(batch);

        QCOMPARE(get<QComboBox>("NeLor2")->currentIndex(), 2);
        QCOMPARE(get<QComboBox>("ApCh1")->currentIndex(), 1);
        QCOMPARE(get<QComboBox>("PoNe2")->currentIndex(), 1);
        QCOMPARE(get<QComboBox>("NoSta1")->currentIndex(), 1);
        QCOMPARE(get<QLineEdit>("Iste1")->text(), QStringLiteral("   100"));
        QCOMPARE(get<QLineEdit>("Disab2")->text(), QStringLiteral("  5"));
        // The configuration group was not in the batch.
        QCOMPARE(get<QLineEdit>("Capac")->text(), QStringLiteral("      0"));
        // The batch's tab becomes current without emitting tab_changed; a reported change would
        // start or end tab modes as a user's click does.
        QCOMPARE(window->SSTab1()->currentIndex(), 3);
        QCOMPARE(tabs.size(), 0);
        QCOMPARE(window->Peso()->text(), QStringLiteral("  12.5"));
        QCOMPARE(window->Versione()->text(), QStringLiteral("12"));
        QVERIFY(get<rz::Lamp_shape>("Shape3")->is_on() && get("Label8")->isEnabled());
        QVERIFY(get<rz::Lamp_shape>("Shape2")->is_on() && get("Label7")->isEnabled());
        QVERIFY(!get<rz::Lamp_shape>("Shape1")->is_on() && !get("Label2")->isEnabled());
        // The file menu stays disabled during setup mode, even while a batch is applied.
        QVERIFY(!window->opz()->menuAction()->isEnabled());

        // The user's own change of tab is reported, with the tab it left.
        QTabBar* bar = window->SSTab1()->tabBar();
        // The signal carries the tab left first and the tab entered second, here 3 and 4.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs.at(0).at(0).toInt(), 3);
        QCOMPARE(tabs.at(0).at(1).toInt(), 4);
    }

    void batch_lamp_off_greys_its_label_and_file_menu_comes_back() {
        open(Language::Italian);
        window->show_setup_mode(true, false);
        window->show_setup_mode(false, false);
        // Leaving setup mode while connected keeps the file menu off until a batch gives it back.
        QVERIFY(!window->opz()->menuAction()->isEnabled());
        rz::Setup_batch on;
        on.lamps = {{rz::Lamp::Stable, true}};
        window->apply(on);
        rz::Setup_batch off;
        off.lamps = {{rz::Lamp::Stable, false}};
        off.enable_file_menu = true;
        // Made before the user entered setup mode and left it again: that batch's menu is
        // not this mode's.
        off.mode_generation = window->mode_generation() - 2;
        // The stale batch still turns the lamp and its label off; only its request to enable the
        // file menu is ignored.
        window->apply(off);
        QVERIFY(!get<rz::Lamp_shape>("Shape5")->is_on());
        QVERIFY(!get("Label10")->isEnabled());
        QVERIFY(!window->opz()->menuAction()->isEnabled());
        // With the current generation the same batch enables the menu.
        off.mode_generation = window->mode_generation();
        window->apply(off);
        QVERIFY(window->opz()->menuAction()->isEnabled());
    }

    // Values the loop writes itself (the dead load of a zero calibration) show as changes to
    // send until the instrument acknowledged them.
    void unsent_values_stay_marked_until_written() {
        open(Language::Italian);
        rz::Setup_batch batch;
        // A default-constructed marks value goes with the unsent values, and the test then checks
        // that the configuration group is marked and sendable.
        batch.marks = rz::Read_marks{};
        batch.unsent = {{rz::Group::Configuration,
                         rz::test::Edited_set("Teonet=    888;Teotara=    112", Address)}};
        window->apply(batch);
        // Unsent values are shown in their fields with their padding, as given.
        QCOMPARE(get<QLineEdit>("Teotara")->text(), QStringLiteral("    112"));
        QVERIFY(!get("Shape8")->isHidden() && get("Command12")->isEnabled());
        rz::Setup_batch written;
        // Acknowledging the group hides its marker and disables its send button again.
        written.written = {rz::Group::Configuration};
        window->apply(written);
        QVERIFY(get("Shape8")->isHidden() && !get("Command12")->isEnabled());
    }

    void a_list_read_as_unselected_shows_its_first_text_again() {
        window->load(Language::English, Address);
        rz::Setup_batch batch;
        batch.groups = {rz::Group::Serial};
        // Index 7 is "E-8-1" in this list.
        batch.values = rz::test::Edited_set("DatiCom1=7", Address);
        window->apply(batch);
        QCOMPARE(get<QComboBox>("DatiCom1")->currentText(), QStringLiteral("E-8-1"));
        // The same batch is reused with the value set to -1: nothing is selected, and the list's
        // first text, "N-7-2", is shown as placeholder.
        batch.values.DatiCom1 = -1;
        window->apply(batch);
        QCOMPARE(get<QComboBox>("DatiCom1")->currentIndex(), -1);
        QCOMPARE(get<QComboBox>("DatiCom1")->placeholderText(), QStringLiteral("N-7-2"));
    }

    // Every member of the parameter set has its field or list, both ways.
    void every_member_goes_in_and_comes_back() {
        window->load(Language::Italian, Address);
        const rz::Param_set set = rz::test::Edited_set(
            "Capac= 100000;Sensib= 3.0000;Teonet=  50000;Teotara=   1000;ValDiv=3;OpMode=2;"
            "Filtro=7;Stabilità=3;Autozero=2.5;Inseguimento=1;ZeroBand=150;"
            "NeLor1=1;ApCh1=1;PoNe1=1;NoSta1=1;Iste1=    10;Disab1=  4;RiEcc1=  6;"
            "NeLor2=2;ApCh2=1;PoNe2=1;NoSta2=1;Iste2=    20;Disab2=  8;RiEcc2= 12;"
            "Baud=4;ModSer=5;Indir=7;RiRis= 50;DatiCom1=8;ProtoCom2=0;AddrCom2=100;BRCom2=2;"
            "FsAna=  40000;TipoAna=2;CampoAna=3;OffZero=  1200;OffFS= 63000;RifZero=    500;"
            "Set1=   1500;Set2=   2500",
            Address);
        rz::Setup_batch batch;
        // Every Group value from 0 up to Setpoints goes in the batch, so every field and list is
        // written.
        for (int g = 0; g <= static_cast<int>(rz::Group::Setpoints); ++g)
            batch.groups.push_back(static_cast<rz::Group>(g));
        batch.values = set;
        window->apply(batch);
        // IndStr shows the address written to Indir.
        QCOMPARE(get<QLineEdit>("IndStr")->text(), QStringLiteral("7"));
        // Reading the fields back must give the same parameter set, so a member missing on either
        // side fails the equality.
        QVERIFY(window->field_values() == set);
    }

    void setup_mode_on_and_off_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("on_caption");
        QTest::addColumn<QString>("off_caption");
        QTest::newRow("it, connected") << Language::Italian << false << "Esci dal Setup"
                                       << "Setup Strumento";
        QTest::newRow("en, connected") << Language::English << false << "Exit Setup"
                                       << "Setup";
        QTest::newRow("it, offline") << Language::Italian << true << "Esci dal Setup"
                                     << "Setup Strumento";
    }

    void setup_mode_on_and_off() {
        QFETCH(Language, language);
        QFETCH(bool, offline);
        QFETCH(QString, on_caption);
        QFETCH(QString, off_caption);
        open(language);
        QSignalSpy tabs(window.get(), &Form1::tab_changed);
        rz::Setup_batch elsewhere;
        // A quiet tab change to 4 while out of setup mode; entering setup mode must then report
        // leaving it.
        elsewhere.tab = 4;
        window->apply(elsewhere);
        get("Label60")->show();

        window->show_setup_mode(true, offline);
        QVERIFY(window->SSTab1()->isVisible());
        // Entering setup mode always opens on the first tab, changes Command1's caption, enables
        // SConf, and disables the file menu and Econf.
        QCOMPARE(window->SSTab1()->currentIndex(), 0);
        QCOMPARE(window->Command1()->text(), on_caption);
        QVERIFY(get<QAction>("SConf")->isEnabled());
        QVERIFY(!window->opz()->menuAction()->isEnabled());
        QVERIFY(!get<QAction>("Econf")->isEnabled());
        QVERIFY(!shown("Label60"));

        // Leaving with the output test running.
        get("Command22")->hide();
        get("Command23")->show();
        get("Frame7")->show();
        get("PercAna")->show();
        // With U2on checked and Command8 disabled, the output test looks as if it is running.
        get<QRadioButton>("U2on")->setChecked(true);
        get("Command8")->setEnabled(false);

        window->show_setup_mode(false, offline);
        QVERIFY(!window->SSTab1()->isVisible());
        QCOMPARE(window->Command1()->text(), off_caption);
        QCOMPARE(window->Command1()->accessibleName(), off_caption.trimmed());
        QVERIFY(get<QAction>("Econf")->isEnabled());
        // Connected, the loop gives the file menu back after its end-of-test write.
        QCOMPARE(window->opz()->menuAction()->isEnabled(), offline);
        QCOMPARE(get<QAction>("SConf")->isEnabled(), offline);
        // Leaving setup mode hides the test controls and sets output 2 off again.
        QVERIFY(!shown("Frame7") && !shown("PercAna") && !shown("Command23"));
        QVERIFY(get<QRadioButton>("U2off")->isChecked());
        // Offline no test can start, so the start buttons stay as they were.
        QCOMPARE(get("Command8")->isEnabled(), !offline);
        QCOMPARE(shown("Command22"), !offline);
        // Entering setup mode moved from the tab the loop had left shown to the first one,
        // as a click would: reported, so that leaving tab 4, 5 or 6 ends their modes.
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs.at(0).at(0).toInt(), 4);
        QCOMPARE(tabs.at(0).at(1).toInt(), 0);
    }

    void buttons_menus_and_close_report_to_the_controller() {
        open(Language::Italian);
        QSignalSpy setup(window.get(), &Form1::setup_button_clicked);
        QSignalSpy exit(window.get(), &Form1::exit_chosen);
        QSignalSpy menu(window.get(), &Form1::menu_chosen);

        QTest::mouseClick(window->Command1(), Qt::LeftButton);
        QCOMPARE(setup.size(), 1);

        for (const char* item : {"Ap", "Sal", "Reset", "Econf", "Nota", "SConf"}) {
            // Each item is enabled first because some, such as SConf, start disabled, and
            // triggering a disabled action does nothing.
            get<QAction>(item)->setEnabled(true);
            get<QAction>(item)->trigger();
            // takeLast removes each report, so the spy is empty at the end and the size check
            // below shows that Esc and closing sent no menu report.
            QCOMPARE(menu.takeLast().at(0).toString(), QString::fromUtf8(item));
        }
        QCOMPARE(exit.size(), 0);

        get<QAction>("Esc")->trigger();
        QCOMPARE(exit.size(), 1);
        // The close button asks too; the window stays until the controller closes it.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(exit.size(), 2);
        QCOMPARE(menu.size(), 0);
    }

    // Sixteen rows: each language with -1 for the status area alone and 0 to 6 for each tab, named
    // for example "it status -1" or "en tab 3".
    void captions_fit_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("tab"); // -1: setup mode off
        for (const Language language : {Language::Italian, Language::English})
            for (int tab = -1; tab < 7; ++tab)
                QTest::addRow("%s %s %d", language == Language::English ? "en" : "it",
                              tab < 0 ? "status" : "tab", tab)
                    << language << tab;
    }

    // Every caption fits its control, the controls sit inside their parents and apart from
    // each other, with everything shown that can appear later.
    void captions_fit() {
        QFETCH(Language, language);
        QFETCH(int, tab);
        open(language);
        // A tab is shown by entering setup mode connected and selecting it directly.
        if (tab >= 0) {
            window->show_setup_mode(true, false);
            window->SSTab1()->setCurrentIndex(tab);
        }
        show_everything();
        rz::Setup_batch live;
        // The longest status texts are put in the boxes, so the width checks see the worst case.
        live.boxes = {{rz::Status_box::Peso, " ERRORE"}, {rz::Status_box::Versione, "ERR"}};
        window->apply(live);
        // Pending layout events are processed so that geometries are final before they are
        // measured.
        QApplication::processEvents();

        const QWidget* page = tab >= 0 ? window->SSTab1()->currentWidget() : nullptr;
        int checked = 0;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window.get()) || made_by_qt(widget)) continue;
            // A widget counts when it lies outside the tabs, or inside the current page; controls
            // on other pages are left to their own rows.
            const bool in_status_area = !window->SSTab1()->isAncestorOf(widget);
            if (!in_status_area && !(page && page->isAncestorOf(widget))) continue;
            const QString name = widget->objectName();
            const QString problem = clipped(widget);
            QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
            // Both rectangles are in the parent's coordinates, so this checks that the widget lies
            // wholly within its parent.
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                     qPrintable(name + " sticks out of its parent"));
            ++checked;
        }
        // A floor of more than 20 checked controls guards against the filters above skipping
        // everything.
        QVERIFY(checked > 20);
        // For every parent, each visible child that is not a window is compared with the siblings
        // already placed, so any two overlapping siblings fail.
        for (const QWidget* parent : window->findChildren<QWidget*>()) {
            QList<const QWidget*> placed;
            for (const QObject* child : parent->children()) {
                auto* widget = qobject_cast<const QWidget*>(child);
                if (!widget || widget->isWindow() || !widget->isVisibleTo(window.get())) continue;
                for (const QWidget* other : placed)
                    QVERIFY2(!other->geometry().intersects(widget->geometry()),
                             qPrintable(widget->objectName() + " overlaps " + other->objectName()));
                placed << widget;
            }
        }
        QCOMPARE(window->Peso()->text(), QStringLiteral(" ERRORE"));
        // The error text must fit the weight box's width in its own font.
        QVERIFY(window->Peso()->fontMetrics().horizontalAdvance(" ERRORE") <=
                window->Peso()->width());

        // A tab's lists are equally wide, and its figures stand to the right.
        if (!page) return;
        QSet<int> list_widths;
        // The set collects the distinct widths of the page's lists; more than one entry means they
        // differ.
        for (const QComboBox* list : page->findChildren<QComboBox*>())
            list_widths << list->width();
        QVERIFY2(list_widths.size() <= 1, "lists of uneven widths");
        for (const QLineEdit* field : page->findChildren<QLineEdit*>())
            QVERIFY2(field->alignment() & Qt::AlignRight, qPrintable(field->objectName()));
    }

    // The two start buttons of the Test tab stand level.
    void test_buttons_line_up() {
        // Tab 6 is the Test tab, where both start buttons are visible while no test runs.
        open(Language::English);
        window->show_setup_mode(true, false);
        window->SSTab1()->setCurrentIndex(6);
        QApplication::processEvents();
        const auto top = [this](const char* name) {
            // Tops are mapped to window coordinates because the two buttons may have different
            // parents.
            return get(name)->mapTo(window.get(), QPoint()).y();
        };
        QVERIFY(get("Command8")->isVisible() && get("Command22")->isVisible());
        QCOMPARE(top("Command8"), top("Command22"));
    }
};

// QTEST_MAIN creates the application and runs the test class. The included .moc is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(Test_form1)
#include "test_form1.moc"
