/*
 * Builds the monitor window and shows what the polling cycle and controller hand it. The client
 * area has a fixed size, and every position comes from the twip constants through px(). Each bus
 * address gets a cell made of a picture, a check box and a weight label. Every caption, menu text
 * and access key is set in apply_language, which the constructor calls last because it touches
 * every widget. It also redraws the stored recording file, port, pass rate and read flags, so a
 * language switch leaves nothing in the old language. The polling cycle writes through the
 * Monitor_view overrides, and the user's clicks leave only as signals.
 */
#include "monitor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "monitor/instrument_picture.h"
#include "widgets/access_keys.h"
#include "widgets/fixed_pitch_font.h"
#include "widgets/ui_text.h"

namespace rz {
namespace {

// The grid is laid out in twips at 96 dpi, 15 twips to the pixel.
constexpr int px(int twips) {
    // Adding 7 before the integer division rounds to the nearest pixel. For example, 1092 twips
    // gives 1099 / 15 = 73 (72.8 exactly), and 8412 gives 8419 / 15 = 561.
    return (twips + 7) / 15;
}

constexpr int Client_width = 8412, Client_height = 6912;
// Cells wrap after seven per row, so address n sits in column (n - 1) % 7 and row (n - 1) / 7.
constexpr int Columns = 7;
constexpr int Column_left = 120, Column_pitch = 1200, Row_pitch = 1320;
constexpr int Check_top = 240, Check_width = 1092, Check_height = 252;
constexpr int Peso_top = 1080, Peso_width = 972, Peso_height = 252;
constexpr int Quit_width = 2400, Quit_height = 495;

// Caption colour of a ticked check box; unticked ones use the paler blue below. Weights turn red
// once read.
const QColor Ticked_colour(0, 0, 255);
const QColor Unticked_colour(128, 128, 255);
const QColor Weight_colour(255, 0, 0);
// A weight not read yet: plainly not live beside the red ones.
const QColor Not_read_colour(150, 150, 150);

// Address 32 lands in column 3 and row 4: its left is 120 + 3 * 1200 = 3720 twips and its top is 4
// * 1320 = 5280 twips. The address must be 1 or more for these formulas to give a cell.
int cell_left(int address) {
    return Column_left + (address - 1) % Columns * Column_pitch;
}
int cell_top(int address) {
    return (address - 1) / Columns * Row_pitch;
}

// Sets both roles because labels draw with WindowText and check boxes with ButtonText, so one
// helper serves both.
void set_text_colour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// "Addr. 32" has to fit in 1092 twips beside the tick box.
QFont caption_font(QFont font) {
    font.setPointSize(8);
    return font;
}

// Weights are right-aligned with leading spaces, so digits and spaces must be equally wide.
QFont weight_font() {
    return Fixed_pitch_font(10, true);
}

} // namespace

Form2::Form2(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form2"));
    auto* client = new QWidget(this);
    // The client size is fixed. Together with the size constraint below, the whole window is as
    // big as this area plus the menu bar and status bar, and it cannot be resized.
    client->setFixedSize(px(Client_width), px(Client_height));
    setCentralWidget(client);
    build_menu();
    for (int address = 1; address <= Bus_size; ++address)
        build_cell(client, address);
    build_quit_button(client);
    build_status_line();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Must come after every build step, since it sets the text of each action, button, check box
    // and status label. The window starts in Italian with the language item shown.
    apply_language(Language::Italian, false);
}

void Form2::build_menu() {
    // Left empty here and filled in apply_language from the captions of the chosen language.
    access_keys_ = new Access_keys(this);
    // Menus and actions are created with empty text; their captions arrive in apply_language. The
    // object names are fixed, so they stay the same in any language.
    opz_ = menuBar()->addMenu(QString());
    opz_->setObjectName(QStringLiteral("opz"));
    pse_ = opz_->addAction(QString(), this, &Form2::serial_port_chosen);
    pse_->setObjectName(QStringLiteral("pse"));
    Lin_ = opz_->addAction(QString(), this, &Form2::language_chosen);
    Lin_->setObjectName(QStringLiteral("Lin"));
    opz_->addSeparator();
    Info_ = opz_->addAction(QString(), this, &Form2::about_chosen);
    Info_->setObjectName(QStringLiteral("Info"));

    bus_ = menuBar()->addMenu(QString());
    bus_->setObjectName(QStringLiteral("bus"));
    find_ = bus_->addAction(QString(), this, &Form2::find_instruments_chosen);
    find_->setObjectName(QStringLiteral("find_instruments"));
    statistics_ = bus_->addAction(QString(), this, &Form2::line_statistics_chosen);
    statistics_->setObjectName(QStringLiteral("line_statistics"));
    traffic_ = bus_->addAction(QString(), this, &Form2::line_traffic_chosen);
    traffic_->setObjectName(QStringLiteral("line_traffic"));
    bus_->addSeparator();
    backup_ = bus_->addAction(QString(), this, &Form2::backup_chosen);
    backup_->setObjectName(QStringLiteral("backup_configurations"));
    compare_ = bus_->addAction(QString(), this, &Form2::compare_chosen);
    compare_->setObjectName(QStringLiteral("compare_with_backup"));
    restore_ = bus_->addAction(QString(), this, &Form2::restore_chosen);
    restore_->setObjectName(QStringLiteral("restore_configurations"));
    console_ = bus_->addAction(QString(), this, &Form2::register_console_chosen);
    console_->setObjectName(QStringLiteral("register_console"));
    journal_ = bus_->addAction(QString(), this, &Form2::write_journal_chosen);
    journal_->setObjectName(QStringLiteral("write_journal"));
    bus_->addSeparator();
    trend_ = bus_->addAction(QString(), this, &Form2::weight_trend_chosen);
    trend_->setObjectName(QStringLiteral("weight_trend"));
    // No slot is passed here; its triggered handler is connected just below.
    record_ = bus_->addAction(QString());
    record_->setObjectName(QStringLiteral("record_weights"));
    record_->setCheckable(true);
    // The check mark follows the recording, not the click: a start the user cancels, or one
    // that fails, leaves it off.
    connect(record_, &QAction::triggered, this, [this](bool checked) {
        // Qt has already flipped the check mark when triggered fires. This puts it back to whether
        // a file is being recorded, and only show_recording changes it afterwards. The flipped
        // value is still emitted, so a click on an unchecked item sends true, meaning start.
        record_->setChecked(!recording_.isEmpty());
        emit record_weights_chosen(checked);
    });
}

void Form2::show_recording(const QString& file_name) {
    // Kept so that apply_language can redraw the title and status label in a new language.
    recording_ = file_name;
    record_->setChecked(!file_name.isEmpty());
    QString title = Ui_text("Form2.title", language_);
    if (!file_name.isEmpty()) title += Ui_text("Form2.recording", language_).arg(file_name);
    setWindowTitle(title);
    const QString status = file_name.isEmpty()
                               ? QString()
                               : Ui_text("Form2.recording_status", language_).arg(file_name);
    Recording_status_->setText(status);
    Recording_status_->setAccessibleName(status);
    // An empty name hides the status label and leaves the bare title.
    Recording_status_->setVisible(!file_name.isEmpty());
}

void Form2::build_cell(QWidget* client, int address) {
    const int left = cell_left(address), top = cell_top(address);
    const QString suffix = QStringLiteral("_%1").arg(address);
    // at() throws for an address outside 1 to Bus_size.
    Cell& c = cells_.at(address - 1);

    // The picture is taller than the gap between check box and label; it goes underneath
    // them (created first) so both stay clickable and readable.
    c.Icona = new Instrument_picture(client);
    c.Icona->setObjectName(QStringLiteral("Icona") + suffix);
    // This is the midpoint between the bottom of the check box (240 + 252 = 492) and the top of
    // the label (1080), which is 786 twips below the row top. For address 1 the picture is centred
    // at px(666) = 44 across and px(786) = 52 down.
    const int gap_middle = top + (Check_top + Check_height + Peso_top) / 2;
    c.Icona->move(px(left + Check_width / 2) - Picture_size.width() / 2,
                  px(gap_middle) - Picture_size.height() / 2);
    connect(c.Icona, &Instrument_picture::double_clicked, this,
            [this, address] { emit picture_double_clicked(address); });

    c.Check1 = new QCheckBox(client);
    c.Check1->setObjectName(QStringLiteral("Check1") + suffix);
    c.Check1->setGeometry(px(left), px(top + Check_top), px(Check_width), px(Check_height));
    c.Check1->setFont(caption_font(c.Check1->font()));
    // clicked fires only on user clicks, not on setChecked, so set_ticked never leads to
    // tick_changed. The cell's look is updated before the signal so that listeners see it already
    // matching.
    connect(c.Check1, &QCheckBox::clicked, this, [this, address] {
        show_tick(address);
        emit tick_changed(address);
    });

    // Seven characters wide, a right-aligned zero, greyed until show_cell_read marks it read.
    c.Peso = new QLabel(QStringLiteral("      0"), client);
    c.Peso->setObjectName(QStringLiteral("Peso") + suffix);
    c.Peso->setGeometry(px(left), px(top + Peso_top), px(Peso_width), px(Peso_height));
    c.Peso->setTextFormat(Qt::PlainText);
    c.Peso->setFont(weight_font());
    set_text_colour(c.Peso, Not_read_colour);
    // Hides the picture and label of a cell that starts unticked.
    show_tick(address);
}

void Form2::build_quit_button(QWidget* client) {
    Command1_ = new QPushButton(client);
    Command1_->setObjectName(QStringLiteral("Command1"));
    // Bottom right, level with the bottom of the last row's weight labels.
    const int right = Client_width - Column_left;
    // With 32 addresses the last row starts at 5280 twips, so the bottom is 5280 + 1080 + 252 =
    // 6612 twips. The button then spans 5892 to 8292 across and 6117 to 6612 down.
    const int bottom = cell_top(Bus_size) + Peso_top + Peso_height;
    Command1_->setGeometry(px(right - Quit_width), px(bottom - Quit_height), px(Quit_width),
                           px(Quit_height));
    connect(Command1_, &QPushButton::clicked, this, &Form2::quit_clicked);
}

void Form2::build_status_line() {
    const auto status_label = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // Plain text, so a port name or system reason containing markup-like characters is shown
        // as it stands.
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    Line_status_ = status_label("Line_status");
    // The system's reason can be long; the whole of it stays readable in a narrow window.
    Line_status_->setWordWrap(true);
    Line_status_->hide();
    Recording_status_ = status_label("Recording_status");
    Recording_status_->hide();
    Port_status_ = status_label("Port_status");
    Pass_rate_ = status_label("Pass_rate");
    // Clear of the window's edge, where there is no size grip.
    Pass_rate_->setContentsMargins(0, 0, Pass_rate_->fontMetrics().averageCharWidth(), 0);
    // The line problem gets stretch 1 and fills the free space on the left. The permanent widgets
    // keep to the right in the order added.
    statusBar()->addWidget(Line_status_, 1);
    statusBar()->addPermanentWidget(Recording_status_);
    statusBar()->addPermanentWidget(Port_status_);
    statusBar()->addPermanentWidget(Pass_rate_);
    // The window has a fixed size, so a grip would serve no purpose.
    statusBar()->setSizeGripEnabled(false);
}

// Only there while something is wrong with the line.
void Form2::show_line_status(const QString& text) {
    Line_status_->setText(text);
    Line_status_->setAccessibleName(text);
    // Empty text hides the label, so the bar shows the line only when something is wrong with it.
    Line_status_->setVisible(!text.isEmpty());
}

// A device's path can be long (a link into a folder); the window keeps its width, so the
// middle of the path gives way and the tooltip holds the whole of it.
void Form2::show_port(const QString& port) {
    // Stored so that apply_language can rebuild the text with the new language's wording.
    port_ = port;
    const QString text = port.isEmpty() ? QString() : Ui_text("Form2.port", language_).arg(port);
    Port_status_->setText(
        Port_status_->fontMetrics().elidedText(text, Qt::ElideMiddle, px(Client_width) / 2));
    Port_status_->setToolTip(text);
    Port_status_->setAccessibleName(text);
}

void Form2::show_pass_rate(std::optional<double> passes_a_second) {
    pass_rate_ = passes_a_second;
    // One decimal in the window's language: 12.34 shows as 12,3 in Italian and 12.3 in English. No
    // value shows a dash.
    const QString rate =
        passes_a_second
            ? QLocale(language_ == Language::Italian ? QLocale::Italian : QLocale::English)
                  .toString(*passes_a_second, 'f', 1)
            : QStringLiteral("-");
    const QString text = Ui_text("Form2.pass_rate", language_).arg(rate);
    Pass_rate_->setText(text);
    Pass_rate_->setAccessibleName(text);
    Pass_rate_->setToolTip(Ui_text("Form2.pass_rate.tip", language_));
}

void Form2::show_cell_read(int address, bool read) {
    // Kept per address so apply_language can restore the colour and tooltip. at() throws for an
    // address outside 1 to Bus_size.
    read_.at(static_cast<std::size_t>(address - 1)) = read;
    QLabel* weight = Peso(address);
    set_text_colour(weight, read ? Weight_colour : Not_read_colour);
    weight->setToolTip(read ? QString() : Ui_text("Form2.not_read", language_));
    // Follows the tooltip, so it is empty once the cell has been read.
    weight->setAccessibleDescription(weight->toolTip());
}

bool Form2::cell_read(int address) const {
    return read_.at(static_cast<std::size_t>(address - 1));
}

void Form2::apply_language(Language language, bool hide_language_item) {
    language_ = language;
    setWindowTitle(Ui_text("Form2.title", language));
    Command1_->setText(Ui_text("Form2.Command1", language));
    opz_->setTitle(Ui_text("Form2.opz", language));
    pse_->setText(Ui_text("Form2.pse", language));
    Lin_->setText(Ui_text("Form2.Lin", language));
    // Only hides the item; its caption is still set so it reads right if shown later.
    Lin_->setVisible(!hide_language_item);
    Info_->setText(Ui_text("Form2.Info", language));
    bus_->setTitle(Ui_text("Form2.bus", language));
    find_->setText(Ui_text("Form2.find", language));
    statistics_->setText(Ui_text("Form2.statistics", language));
    traffic_->setText(Ui_text("Form2.traffic", language));
    trend_->setText(Ui_text("Form2.trend", language));
    record_->setText(Ui_text("Form2.record", language));
    backup_->setText(Ui_text("Form2.backup", language));
    compare_->setText(Ui_text("Form2.compare", language));
    restore_->setText(Ui_text("Form2.restore", language));
    console_->setText(Ui_text("Form2.console", language));
    journal_->setText(Ui_text("Form2.journal", language));
    // Redraws every stored piece of state through its own show method, which picks up the new
    // language's wording.
    show_recording(recording_);
    show_port(port_);
    show_pass_rate(pass_rate_);
    for (int address = 1; address <= Bus_size; ++address)
        show_cell_read(address, cell_read(address));
    // Cleared first, so access keys taken from the old captions do not linger beside the new ones.
    access_keys_->clear();
    access_keys_->add(opz_, opz_->title(), Ui_text("Form2.opz.access", language));
    access_keys_->add(Command1_, Command1_->text(), Ui_text("Form2.Command1.access", language));
    const QString prefix = Ui_text("Form2.Check1", language);
    for (int address = 1; address <= Bus_size; ++address) {
        // The caption is the language's prefix followed by the address number.
        Check1(address)->setText(prefix + QString::number(address));
        // Reached by Tab, the picture is named by what Enter opens.
        Icona(address)->setAccessibleName(Ui_text("Form2.picture", language).arg(address));
    }
}

bool Form2::is_ticked(int address) const {
    return Check1(address)->isChecked();
}

void Form2::set_ticked(int address, bool ticked) {
    Check1(address)->setChecked(ticked);
    // setChecked does not emit clicked, and so it sends no tick_changed. The look therefore has to
    // be updated here.
    show_tick(address);
}

void Form2::show_tick(int address) {
    const Cell& c = cell(address);
    // Reads the box itself, so a click and set_ticked end in the same look.
    const bool ticked = c.Check1->isChecked();
    c.Icona->setVisible(ticked);
    c.Peso->setVisible(ticked);
    set_text_colour(c.Check1, ticked ? Ticked_colour : Unticked_colour);
}

void Form2::set_weight_text(int address, const std::string& text) {
    // Changes only the text; the read colour is left to show_cell_read.
    Peso(address)->setText(QString::fromStdString(text));
}

std::string Form2::weight_text(int address) const {
    return Peso(address)->text().toStdString();
}

void Form2::closeEvent(QCloseEvent* event) {
    // The controller saves Strum.ini and ends the program between passes.
    event->ignore();
    emit quit_clicked();
}

} // namespace rz
