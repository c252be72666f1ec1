// The monitor window as the user meets it: the grid in twips, ticking, the weight labels,
// double-clicks, captions in both languages and the signals of the menu and the button.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "monitor/instrument_picture.h"
#include "monitor/monitor_window.h"

using rz::Form2;
using rz::Language;

namespace {

// Turns twips into pixels at 15 twips per pixel, the ratio at 96 dots per inch, rounding to the
// nearest: 8412 twips is 560.8, so 561 pixels, and 6912 twips is 460.8, so 461.
int px(int twips) {
    return qRound(twips / 15.0);
}

// Blue is the caption colour of a ticked check box and Light_blue that of an unticked one, as the
// click and set_ticked tests compare.
const QColor Blue(0, 0, 255);
const QColor Light_blue(128, 128, 255);

// Reads the WindowText role of the widget's palette, the colour the widget draws its text with.
QColor text_colour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_monitor_window : public QObject {
    Q_OBJECT
    std::unique_ptr<Form2> window;

    // The central widget is the area below the menu bar, so sizes and positions are measured
    // without it.
    QWidget* client() const { return window->centralWidget(); }
    // Visibility is judged relative to the window, so a cell counts as shown when the window would
    // show it, whatever the screen does.
    bool shown(const QWidget* w) const { return w->isVisibleTo(window.get()); }

private slots:
    // Each test function, and each data row, gets a new window that is shown and exposed, so
    // geometry and visibility have settled before any check; cleanup destroys it.
    void init() {
        window = std::make_unique<Form2>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void client_area_is_8412_by_6912_twips() {
        QCOMPARE(client()->size(), QSize(px(8412), px(6912)));
    }

    // Cells run seven to a row: address n sits in column (n-1)%7 and row (n-1)/7. For address 32,
    // 31%7 is 3 and 31/7 is 4.
    void cell_geometry_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("address 1") << 1 << 0 << 0;
        QTest::newRow("address 7, end of row 1") << 7 << 6 << 0;
        QTest::newRow("address 8, start of row 2") << 8 << 0 << 1;
        QTest::newRow("address 32, row 5 column 4") << 32 << 3 << 4;
    }

    void cell_geometry() {
        QFETCH(int, address);
        QFETCH(int, column);
        QFETCH(int, row);
        // The cell is ticked first because its picture and weight are shown only when ticked, and
        // the last check needs all three visible.
        window->set_ticked(address, true);
        // Cells are 1200 twips wide and 1320 tall, starting 120 twips from the left. For address
        // 32, left is 120 + 3×1200 = 3720 and top is 4×1320 = 5280, so the check box starts at
        // 5520 twips, 368 pixels.
        const int left = 120 + 1200 * column, top = 1320 * row;
        const QCheckBox* check = window->Check1(address);
        const QLabel* weight = window->Peso(address);
        const QWidget* picture = window->Icona(address);
        QCOMPARE(check->geometry(), QRect(px(left), px(top + 240), px(1092), px(252)));
        QCOMPARE(weight->geometry(), QRect(px(left), px(top + 1080), px(972), px(252)));
        // The picture keeps a fixed 74×47 pixels. It is centred on the check box across and on the
        // gap between the check box and the weight label up and down, with one pixel allowed for
        // rounding.
        QCOMPARE(picture->size(), QSize(74, 47));
        QVERIFY(qAbs(picture->geometry().center().x() - check->geometry().center().x()) <= 1);
        const int gap_middle = (check->geometry().bottom() + weight->y()) / 2;
        QVERIFY(qAbs(picture->geometry().center().y() - gap_middle) <= 1);
        QVERIFY(shown(check) && shown(weight) && shown(picture));

        // The picture overlaps both neighbours a little: they must stay on top of it.
        QCOMPARE(client()->childAt(check->geometry().bottomLeft() + QPoint(4, 0)), check);
        QCOMPARE(client()->childAt(weight->geometry().topLeft() + QPoint(4, 0)), weight);
        // The picture's own centre is covered by neither neighbour.
        QCOMPARE(client()->childAt(picture->geometry().center()), picture);
    }

    void cells_stay_apart_and_inside() {
        const QRect area = client()->rect();
        QList<QRect> taken;
        // Every check box and weight label must lie inside the client area and touch no rectangle
        // taken before it, so each pair is compared once. A picture is compared only with its
        // right-hand neighbour: address%7 == 0 ends a row, and the last address has none.
        for (int address = 1; address <= rz::Bus_size; ++address) {
            for (const QWidget* w : {static_cast<QWidget*>(window->Check1(address)),
                                     static_cast<QWidget*>(window->Peso(address))}) {
                QVERIFY2(area.contains(w->geometry()), qPrintable(w->objectName()));
                for (const QRect& other : taken)
                    QVERIFY2(!other.intersects(w->geometry()), qPrintable(w->objectName()));
                taken << w->geometry();
            }
            const QRect picture = window->Icona(address)->geometry();
            QVERIFY(area.contains(picture));
            if (address % 7 != 0 && address < rz::Bus_size)
                QVERIFY(!picture.intersects(window->Icona(address + 1)->geometry()));
        }
    }

    // The last column's pictures end on the window's edge: the drawing keeps clear of the
    // picture's sides, so nothing looks cut off there.
    void pictures_keep_clear_of_their_sides() {
        // Address 7 ends the first row, so its picture lies on the right edge. It is drawn into a
        // fully transparent image, so any pixel left untouched keeps alpha 0.
        QWidget* picture = window->Icona(7);
        QImage image(picture->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        picture->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int drawn_inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The two outermost columns on each side must stay untouched on every row, while the
            // middle column must be drawn on more than half the rows, so an empty picture cannot
            // pass.
            for (const int x : {0, 1, image.width() - 2, image.width() - 1})
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
            drawn_inside += qAlpha(image.pixel(image.width() / 2, y)) > 0;
        }
        QVERIFY(drawn_inside > image.height() / 2);
    }

    void quit_button_sits_bottom_right_of_last_row() {
        // The button must lie right of address 32's picture, no higher than the check box of
        // address 29 (the same row, since 28/7 and 31/7 are both 4), and reach into the last 1200
        // twips of the client width.
        const QRect button = window->Command1()->geometry();
        QVERIFY(client()->rect().contains(button));
        QVERIFY(button.left() > window->Icona(32)->geometry().right());
        QVERIFY(button.top() >= window->Check1(29)->y());
        QVERIFY(button.right() > client()->width() - px(1200));
    }

    void captions_fit_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("italian") << Language::Italian;
        QTest::newRow("english") << Language::English;
    }

    void captions_fit() {
        QFETCH(Language, language);
        // Each caption must fit its control at the current font: the button and the check box by
        // their size hints, and the weight label by the width of the Italian error mark " ERRORE".
        window->apply_language(language, false);
        const QPushButton* quit = window->Command1();
        QVERIFY(quit->sizeHint().width() <= quit->width());
        const QCheckBox* check = window->Check1(32);
        QVERIFY(check->sizeHint().width() <= check->width());
        const QLabel* weight = window->Peso(32);
        QVERIFY(weight->fontMetrics().horizontalAdvance(" ERRORE") <= weight->width());
    }

    void clicking_a_check_box_shows_and_hides_its_cell() {
        // The spy is attached before the first click, so it records both clicks. Clicking 6 pixels
        // in at half height hits the indicator, where a user would click.
        QSignalSpy ticks(window.get(), &Form2::tick_changed);
        QCheckBox* check = window->Check1(5);
        QVERIFY(!window->is_ticked(5));

        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        QVERIFY(window->is_ticked(5));
        QCOMPARE(text_colour(check), Blue);
        QVERIFY(shown(window->Icona(5)) && shown(window->Peso(5)));
        QCOMPARE(ticks.size(), 1);
        // Each user click emits tick_changed once, with the address as its first argument.
        QCOMPARE(ticks.at(0).at(0).toInt(), 5);

        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        QVERIFY(!window->is_ticked(5));
        QCOMPARE(text_colour(check), Light_blue);
        QVERIFY(!shown(window->Icona(5)) && !shown(window->Peso(5)));
        QCOMPARE(ticks.size(), 2);
        // Only cell 5 changes; the cells on either side stay hidden.
        QVERIFY(!shown(window->Icona(4)) && !shown(window->Icona(6)));
    }

    void set_ticked_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("tick") << false << true;
        QTest::newRow("untick") << true << false;
        QTest::newRow("untick an unticked box") << false << false;
        QTest::newRow("tick a ticked box") << true << true;
    }

    // The first set_ticked call comes before the spy, so only the second call is watched. A change
    // made from code must never emit tick_changed, whether it ticks, unticks or changes nothing;
    // only a user's click emits.
    void set_ticked() {
        QFETCH(bool, before);
        QFETCH(bool, after);
        window->set_ticked(12, before);
        QSignalSpy ticks(window.get(), &Form2::tick_changed);
        window->set_ticked(12, after);
        QCOMPARE(window->is_ticked(12), after);
        QCOMPARE(text_colour(window->Check1(12)), after ? Blue : Light_blue);
        QCOMPARE(shown(window->Icona(12)), after);
        QCOMPARE(shown(window->Peso(12)), after);
        QCOMPARE(ticks.size(), 0);
    }

    // The zero is no weight until the polling has read the cell: it is greyed and says so,
    // and turns red once read.
    void weight_labels_start_at_zero_not_read_fixed_pitch() {
        for (int address = 1; address <= rz::Bus_size; ++address) {
            // Every weight starts as a seven-character text, the zero right-aligned behind six
            // spaces.
            QCOMPARE(window->weight_text(address), std::string("      0"));
            const QLabel* weight = window->Peso(address);
            QVERIFY(!window->cell_read(address));
            QCOMPARE(text_colour(weight), QColor(150, 150, 150));
            QVERIFY(!weight->toolTip().isEmpty());
            // The read mark is switched both ways for each address: red with no tooltip once read,
            // grey with a tooltip when not read.
            window->show_cell_read(address, true);
            QCOMPARE(text_colour(weight), QColor(255, 0, 0));
            QVERIFY(weight->toolTip().isEmpty());
            window->show_cell_read(address, false);
            QCOMPARE(text_colour(weight), QColor(150, 150, 150));
            // What lines weights up on screen is the advance of the glyphs drawn, whatever
            // the face's fixed-pitch flag says.
            const QFontMetricsF metrics(weight->font());
            const qreal narrow = metrics.horizontalAdvance(QStringLiteral("i"));
            QVERIFY(narrow > 0);
            // All four glyphs, including the space, must advance by the same width, so padded
            // texts line up character by character.
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("W")), narrow);
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral("0")), narrow);
            QCOMPARE(metrics.horizontalAdvance(QStringLiteral(" ")), narrow);
        }
    }

    void weight_text_keeps_its_spaces() {
        // The text is stored exactly as given, leading spaces included, and only for address 9;
        // address 10 keeps its starting zero.
        window->set_weight_text(9, "  61.70");
        QCOMPARE(window->weight_text(9), std::string("  61.70"));
        QCOMPARE(window->Peso(9)->text(), QStringLiteral("  61.70"));
        QCOMPARE(window->weight_text(10), std::string("      0"));
        window->set_weight_text(9, " ERRORE");
        // The error mark turns red once read, just as a weight does.
        window->show_cell_read(9, true);
        QCOMPARE(text_colour(window->Peso(9)), QColor(255, 0, 0));
    }

    void double_click_on_a_picture_names_its_address_data() {
        QTest::addColumn<int>("address");
        QTest::newRow("address 1") << 1;
        QTest::newRow("address 5") << 5;
        QTest::newRow("address 32") << 32;
    }

    void double_click_on_a_picture_names_its_address() {
        QFETCH(int, address);
        // Ticked first so the picture is shown and can take the clicks. A single click emits
        // nothing; one double click emits once, with the address.
        window->set_ticked(address, true);
        QSignalSpy asked(window.get(), &Form2::picture_double_clicked);
        QWidget* picture = window->Icona(address);
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(asked.size(), 0);
        QTest::mouseDClick(picture, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), address);
    }

    // The pictures are on the Tab key's round, named for a screen reader, and Enter opens
    // the instrument as a double click does.
    void enter_on_a_picture_names_its_address() {
        window->set_ticked(3, true);
        window->set_ticked(4, true);
        // The window must be active for key presses to reach the focused widget.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy asked(window.get(), &Form2::picture_double_clicked);
        window->Check1(3)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->Check1(3), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), window->Icona(4));
        // A newly built window names the picture in Italian, as the expected name shows.
        QCOMPARE(window->Icona(4)->accessibleName(), QString("Strumento 4: Invio apre il setup"));
        // Space must not open the instrument; only Return does, once, naming address 4.
        QTest::keyClick(window->Icona(4), Qt::Key_Space);
        QCOMPARE(asked.size(), 0);
        QTest::keyClick(window->Icona(4), Qt::Key_Return);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), 4);
    }

    // Alt+O opens the options menu in either language, its caption shown as it is.
    void alt_o_opens_the_options_menu_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("it") << Language::Italian;
        QTest::newRow("en") << Language::English;
    }
    void alt_o_opens_the_options_menu() {
        QFETCH(Language, language);
        window->apply_language(language, false);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        // The menu opens through the event loop, so its visibility is polled; it is hidden once
        // seen.
        QTRY_VERIFY(window->opz()->isVisible());
        window->opz()->hide();
    }

    void captions_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("other_language_first");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("quit");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("serial_port");
        QTest::addColumn<QString>("language_item");
        const QString it_title = "Programma di Comunicazione Seriale e Setup Strumento Rizeraz";
        QTest::newRow("italian") << Language::Italian << false << it_title
                                 << "Esci dall'Applicazione"
                                 << "Opzioni"
                                 << "Porta Seriale"
                                 << "Lingua";
        QTest::newRow("english") << Language::English << false << "RADUZEZE CONFIGURATION"
                                 << "Quit"
                                 << "Option"
                                 << "Serial Port"
                                 << "Language";
        // Applying English first and Italian after proves that switching back replaces every
        // English caption.
        QTest::newRow("italian after english")
            << Language::Italian << true << it_title << "Esci dall'Applicazione"
            << "Opzioni"
            << "Porta Seriale"
            << "Lingua";
    }

    void captions() {
        QFETCH(Language, language);
        QFETCH(bool, other_language_first);
        if (other_language_first)
            window->apply_language(
                language == Language::English ? Language::Italian : Language::English, false);
        window->apply_language(language, false);
        QCOMPARE(window->language(), language);
        QTEST(window->windowTitle(), "title");
        QTEST(window->Command1()->text(), "quit");
        QTEST(window->opz()->title(), "options");
        QTEST(window->pse()->text(), "serial_port");
        QTEST(window->Lin()->text(), "language_item");
        // The check box captions read "Addr. n" in both languages.
        QCOMPARE(window->Check1(1)->text(), QStringLiteral("Addr. 1"));
        QCOMPARE(window->Check1(17)->text(), QStringLiteral("Addr. 17"));
    }

    void language_item_can_be_hidden() {
        // Passing true hides the language item while the serial port item stays visible; passing
        // false shows it again.
        window->apply_language(Language::English, true);
        QVERIFY(!window->Lin()->isVisible());
        QVERIFY(window->pse()->isVisible());
        window->apply_language(Language::English, false);
        QVERIFY(window->Lin()->isVisible());
    }

    void controls_are_found_by_their_names() {
        // Object names follow the pattern name_address, as in "Check1_5", so tools and tests can
        // find each control by name.
        QCOMPARE(window->findChild<QCheckBox*>("Check1_5"), window->Check1(5));
        QCOMPARE(window->findChild<QWidget*>("Icona_32"), window->Icona(32));
        QCOMPARE(window->findChild<QLabel*>("Peso_1"), window->Peso(1));
        QCOMPARE(window->findChild<QPushButton*>("Command1"), window->Command1());
        QCOMPARE(window->findChild<QMenu*>("opz"), window->opz());
        QCOMPARE(window->findChild<QAction*>("pse"), window->pse());
        QCOMPARE(window->findChild<QAction*>("Lin"), window->Lin());
    }

    void each_command_raises_its_own_signal_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("expected"); // index into the spies below
        QTest::newRow("pse") << "pse" << 0;
        QTest::newRow("Lin") << "Lin" << 1;
        QTest::newRow("Info") << "Info" << 2;
        QTest::newRow("Command1") << "Command1" << 3;
    }

    void each_command_raises_its_own_signal() {
        QFETCH(QString, control);
        QFETCH(int, expected);
        QSignalSpy serial(window.get(), &Form2::serial_port_chosen);
        QSignalSpy language(window.get(), &Form2::language_chosen);
        QSignalSpy about(window.get(), &Form2::about_chosen);
        // All four spies are attached before acting, so exactly the expected signal must fire once
        // and the other three not at all; the button is clicked with the mouse, while the menu
        // actions are found by object name and triggered.
        QSignalSpy quit(window.get(), &Form2::quit_clicked);
        if (control == "Command1")
            QTest::mouseClick(window->Command1(), Qt::LeftButton);
        else
            window->findChild<QAction*>(control)->trigger();
        const QList<QSignalSpy*> spies{&serial, &language, &about, &quit};
        for (int k = 0; k < spies.size(); ++k)
            QCOMPARE(spies[k]->size(), k == expected ? 1 : 0);
    }
};

QTEST_MAIN(Test_monitor_window)
#include "test_monitor_window.moc"
