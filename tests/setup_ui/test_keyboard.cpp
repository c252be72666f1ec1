// The setup window with the keyboard alone: the Tab key runs down the left panel, then into
// the tab shown, and passes the boxes that only show what the instrument reports.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <climits>

#include "open_form1.h"
#include "setup/ui/status_area.h"
#include "widgets/access_keys.h"

using namespace rz;
using rz::test::Get;

Q_DECLARE_METATYPE(rz::Language)

namespace {

// The controls the Tab key visits once round, from the one with the focus.
QList<QWidget*> Tab_round(Form1& window) {
    QList<QWidget*> visited{window.focusWidget()};
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        QWidget* now = window.focusWidget();
        if (!now || visited.contains(now)) break;
        visited << now;
    }
    return visited;
}

int Top(const Form1& window, const QWidget* widget) {
    return widget->mapTo(&window, QPoint()).y();
}

} // namespace

class Test_keyboard : public QObject {
    Q_OBJECT
private slots:
    void tab_runs_down_the_left_panel_then_into_the_tab_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < 7; ++tab)
            QTest::newRow(qPrintable(QString("tab %1").arg(tab))) << tab;
    }
    void tab_runs_down_the_left_panel_then_into_the_tab() {
        QFETCH(int, tab);
        auto window = test::Open_form1();
        window->SSTab1()->setCurrentIndex(tab);
        QWidget* panel = window->findChild<Status_area*>();
        window->control("Set1")->setFocus(Qt::TabFocusReason);
        QList<QWidget*> round = Tab_round(*window);
        // The round read from the topmost control of the left panel.
        const auto top = std::min_element(round.begin(), round.end(), [&](QWidget* a, QWidget* b) {
            const int ya = panel->isAncestorOf(a) ? Top(*window, a) : INT_MAX;
            const int yb = panel->isAncestorOf(b) ? Top(*window, b) : INT_MAX;
            return ya < yb;
        });
        std::rotate(round.begin(), top, round.end());
        bool in_tabs = false;
        int last_y = -1;
        for (QWidget* widget : round) {
            if (auto* line = qobject_cast<QLineEdit*>(widget))
                QVERIFY2(!line->isReadOnly(), qPrintable(widget->objectName()));
            const bool in_panel = panel->isAncestorOf(widget);
            if (!in_panel) in_tabs = true;
            QVERIFY2(!(in_tabs && in_panel), qPrintable(widget->objectName()));
            if (in_panel) {
                QVERIFY2(Top(*window, widget) >= last_y, qPrintable(widget->objectName()));
                last_y = Top(*window, widget);
            }
        }
        // The panel's set-points and Setup button, then the tab's own controls.
        QVERIFY(round.contains(window->control("Set1")));
        QVERIFY(round.contains(window->Command1()));
        QVERIFY(round.contains(window->SSTab1()->findChild<QTabBar*>()));
        QVERIFY(in_tabs);
    }

    // Ctrl+Tab steps to the next tab wherever the focus is, a list included; Ctrl+Shift+Tab
    // steps back, round from the first to the last.
    void ctrl_tab_steps_through_the_tabs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("shown");
        QTest::newRow("relay tab, a list") << 3 << "NeLor1" << false << 4;
        QTest::newRow("serial tab, a list") << 4 << "Baud" << false << 5;
        QTest::newRow("parameters, a field") << 2 << "Filtro" << false << 3;
        QTest::newRow("relay tab, a list, back") << 3 << "ApCh2" << true << 2;
        QTest::newRow("first tab, back to the last") << 0 << "Sensib" << true << 6;
    }
    void ctrl_tab_steps_through_the_tabs() {
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(bool, back);
        QFETCH(int, shown);
        auto window = test::Open_form1();
        window->show_setup_mode(true, false);
        window->SSTab1()->setCurrentIndex(tab);
        QWidget* control = Get(*window, focus);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        if (back)
            QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window->SSTab1()->currentIndex(), shown);
    }

    // Alt with the letter the catalogue marks in the caption's own words, the caption shown
    // as it is: the options menu opens, the setup button is pressed.
    void alt_keys_open_the_menu_and_press_the_button_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("it") << Language::Italian << "Setup Strumento";
        QTest::newRow("en") << Language::English << "Setup";
    }
    void alt_keys_open_the_menu_and_press_the_button() {
        QFETCH(Language, language);
        QFETCH(QString, caption);
        auto window = test::Open_form1(language);
        window->show_setup_mode(false, false);
        QCOMPARE(window->Command1()->text(), caption);
        QSignalSpy pressed(window.get(), &Form1::setup_button_clicked);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(pressed.size(), 1);
        // Out of setup mode the options menu waits for the loop to give it back: no key
        // opens it before the mouse could.
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(!window->opz()->isVisible());
        Setup_batch given_back;
        given_back.enable_file_menu = true;
        given_back.mode_generation = window->mode_generation();
        window->apply(given_back);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(window->opz()->isVisible());
        window->opz()->hide();
        // In setup mode the button reads "Exit Setup": Alt+S is no longer its key, Alt+T is.
        window->show_setup_mode(true, false);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
        QTRY_COMPARE(pressed.size(), 2);
    }

    // The access key of Save Calibration makes the checks of a click: the sample weight
    // being left above the capacity keeps the focus and the press is taken back, with the
    // reason on the status line; a sample weight that passes is pressed.
    void access_key_checks_the_field_left_as_a_click_does_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("told");
        QTest::newRow("it, Alt+M") << Language::Italian << int(Qt::Key_M)
                                   << "Non accettato (peso campione): 90000 supera la portata";
        QTest::newRow("en, Alt+C") << Language::English << int(Qt::Key_C)
                                   << "Not taken (sample weight): 90000 is above the capacity";
    }
    void access_key_checks_the_field_left_as_a_click_does() {
        QFETCH(Language, language);
        QFETCH(int, key);
        QFETCH(QString, told);
        auto window = test::Open_form1(language);
        test::Set_controls(*window, "Capac=  50000");
        auto* campione = window->control<QLineEdit>("Campione");
        test::Bring_into_view(*window, campione);
        campione->setFocus();
        QTRY_VERIFY(campione->hasFocus());
        QTest::keyClicks(campione, "90000");
        QSignalSpy pressed(window->control<QPushButton>("Command3"), &QPushButton::clicked);
        QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(window->outcome(), told);
        QTRY_VERIFY(campione->hasFocus());

        // A press taken back would come before this one's: only this one comes.
        campione->selectAll();
        QTest::keyClicks(campione, "100");
        QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(!pressed.isEmpty());
        QCOMPARE(pressed.size(), 1);
    }

    // The letter is drawn underlined while the caption's text stays as it is: the same
    // button drawn without the marking differs from it, and only there.
    void access_letter_is_drawn_the_caption_unchanged() {
        Form1 window;
        window.load(Language::Italian, test::Address);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton* setup = window.Command1();
        QCOMPARE(setup->text(), QString("Setup Strumento"));
        QCOMPARE(setup->style(), Access_keys::style());
        const QImage marked = setup->grab().toImage();
        setup->setStyle(QApplication::style());
        const QImage plain = setup->grab().toImage();
        QCOMPARE(marked.size(), plain.size());
        QVERIFY(marked != plain);
        setup->setStyle(Access_keys::style());
        QCOMPARE(setup->grab().toImage(), marked);
    }

    void letter_is_the_marked_one_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << "&Opzioni"
                               << "O";
        QTest::newRow("inside, lower case") << "Save &Calibration"
                                            << "C";
        QTest::newRow("a figure") << "->&0<-"
                                  << "0";
        QTest::newRow("an ampersand before it") << "R&&D &Notes"
                                                << "N";
        QTest::newRow("none") << "Setup"
                              << "";
    }
    void letter_is_the_marked_one() {
        QFETCH(QString, marked);
        QFETCH(QString, letter);
        const QChar found = Access_keys::Letter(marked);
        QCOMPARE(found.isNull() ? QString() : QString(found), letter);
    }
};

QTEST_MAIN(Test_keyboard)
#include "test_keyboard.moc"
