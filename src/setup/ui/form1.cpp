/*
 * Builds one instrument's setup window and forwards what the user does as its own signals. The
 * window is a row holding the status area and the tab widget, plus two menus and a status line.
 * The constructor wires helper objects (change marks, entry handlers, send buttons, test panels)
 * and turns their refusals into status-line outcomes. load resets the window for an address. apply
 * pushes one batch from the setup loop into boxes, lamps, marks, tab and outcomes. Every control
 * is looked up by object name through control(), so the names in these tables must match the ones
 * the tabs give their widgets.
 */
#include "form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include "setup/ui/analog_tab.h"
#include "setup/ui/calibration_tab.h"
#include "setup/ui/captions.h"
#include "setup/ui/change_marks.h"
#include "setup/ui/configuration_tab.h"
#include "setup/ui/entry_handlers.h"
#include "setup/ui/entry_refusal_text.h"
#include "setup/ui/field_values.h"
#include "setup/ui/group_controls.h"
#include "setup/ui/lamp_shape.h"
#include "setup/ui/outcome_texts.h"
#include "setup/ui/outputs_tab.h"
#include "setup/ui/parameter_codes.h"
#include "setup/ui/parameters_tab.h"
#include "setup/ui/send_buttons.h"
#include "setup/ui/serial_tab.h"
#include "setup/ui/status_area.h"
#include "setup/ui/test_panels.h"
#include "setup/ui/test_tab.h"
#include "widgets/access_keys.h"
#include "widgets/tab_cycling.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// Matches the seven addTab calls in build_tabs; apply_language gives each index 0 to 6 the caption
// stored under "SSTab1.<n>".
constexpr int Tab_count = 7;

// What acts on the instrument itself and makes no sense without one: the calibration with
// its instructions, the analog trims and the starts of both tests.
constexpr const char* Instrument_controls[] = {
    "Label16",   "Label17",   "Label18",   "Label19",   "Campione",  "Command2",
    "Command3",  "Command4",  "Command5",  "Command6",  "Command7",  "Command8",
    "Command18", "Command19", "Command20", "Command21", "Command22",
};

// In the order of Status_box and Lamp.
constexpr const char* Box_names[Status_box_count] = {"Peso",     "Punti",     "MilliV",
                                                     "Versione", "Ingresso1", "Ingresso2"};
// apply reaches both arrays by casting the enum value to int, so an entry out of place addresses
// the wrong control; the count constants make a longer initializer fail to compile.
constexpr const char* Lamp_names[Lamp_count] = {"Shape1", "Shape2", "Shape5", "Shape3"};

// The constructor connects mode 1 to 3 through index mode - 1, so mode 3 picks Option4 and the
// caption key Label1.peak.
struct Weight_choice {
    const char* option;
    const char* caption; // of Label1
};
// By Weight_mode - 1.
constexpr Weight_choice Weight_choices[] = {
    {"Option1", "Label1.net"},
    {"Option2", "Label1.gross"},
    {"Option4", "Label1.peak"},
};

// Texts outside the parameter set as the window opens: the live boxes before the instrument
// has answered, the sample weight and the test level.
struct Start_text {
    const char* field;
    const char* text;
};
// show_initial_state writes these after Show_all_fields, so they replace whatever the initial
// parameter set put in the same fields.
constexpr Start_text Start_texts[] = {
    {"Peso", ""},       {"Versione", ""},   {"MilliV", "  0.000"},   {"Punti", "      0"},
    {"Ingresso1", "0"}, {"Ingresso2", "0"}, {"Campione", "      0"}, {"PercAna", ""},
};

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    status_ = new Status_area(client);
    row->addWidget(status_, 0, Qt::AlignTop);
    // The tabs must exist before Ctrl+Tab cycling is attached to them and before the row takes
    // them.
    build_tabs();
    Cycle_tabs_with_ctrl_tab(*SSTab1_, *this);
    row->addWidget(SSTab1_, 0, Qt::AlignTop);
    setCentralWidget(client);
    // The access keys, menus and status line must all exist before apply_language runs below,
    // because it fills the keys from both menus and writes the ready text into the status line.
    access_keys_ = new Access_keys(this);
    build_menus();
    build_status_line();
    // The window is as big as what it shows: small with the tabs hidden, wide with them.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The Italian captions are the built-in ones, as in the monitor window.
    apply_language();

    // mode is captured by value, so each radio button reports its own number rather than the
    // loop's last one.
    for (int mode = 1; mode <= 3; ++mode)
        connect(control<QRadioButton>(Weight_choices[mode - 1].option), &QRadioButton::clicked,
                this, [this, mode] { choose_weight(mode); });
    connect(Command1(), &QPushButton::clicked, this, &Form1::setup_button_clicked);
    connect(SSTab1_, &QTabWidget::currentChanged, this, &Form1::on_tab_shown);
    // The address being entered is always in sight, also with the tabs hidden; copied
    // before the change marks its group.
    connect(control<QLineEdit>("Indir"), &QLineEdit::textChanged, control<QLineEdit>("IndStr"),
            &QLineEdit::setText);
    // Qt runs slots in the order they were connected, which keeps the Indir copy above ahead of
    // anything connected to the same field from here on.
    change_marks_ = new Change_marks(this);
    // The callback asks weight_scaling on every call, so the handlers see the division as soon as
    // the marks learn it.
    auto* entry_handlers = new Entry_handlers(this, [this] { return weight_scaling(); });
    connect(entry_handlers, &Entry_handlers::entry_refused, this,
            [this](Entry_fault fault, const QString& field, const QString& text) {
                show_outcome(Entry_refused_text(fault, field, text, language_));
            });
    connect(entry_handlers, &Entry_handlers::entry_mended, this,
            [this] { show_outcome(Ui_text("Status.ready", language_)); });
    send_buttons_ = new Send_buttons(this, [this] { return weight_scaling(); });
    // Connected before the forwarding below, so the marks record the sending group before anyone
    // outside hears of it.
    connect(send_buttons_, &Send_buttons::send_requested, change_marks_, &Change_marks::sending);
    connect(send_buttons_, &Send_buttons::send_requested, this, &Form1::send_requested);
    connect(send_buttons_, &Send_buttons::send_refused, this,
            [this](Group group, Param_fault fault) {
                show_outcome(Refused_text(group, fault, language_));
            });
    // The trims count from the analog block as the instrument sent it.
    test_panels_ = new Test_panels(
        this, [this] { return Change_counts(Group::Analog, change_marks_->marks()); });
    connect(test_panels_, &Test_panels::trim_refused, this,
            [this] { show_outcome(Ui_text("Status.trim_unread", language_)); });
    connect(test_panels_, &Test_panels::relay_test_started, this, &Form1::relay_test_started);
    connect(test_panels_, &Test_panels::relays_changed, this, &Form1::relays_changed);
    connect(test_panels_, &Test_panels::relay_test_ended, this, &Form1::relay_test_ended);
    connect(test_panels_, &Test_panels::analog_test_started, this, &Form1::analog_test_started);
    connect(test_panels_, &Test_panels::analog_level_changed, this, &Form1::analog_level_changed);
    connect(test_panels_, &Test_panels::analog_test_ended, this, &Form1::analog_test_ended);
    connect(test_panels_, &Test_panels::analog_adjusted, this, &Form1::analog_adjusted);
}

// Alt with a letter of the caption: the menus, setup mode and the calibration buttons.
void Form1::add_access_keys() {
    // Cleared first, so a later language change replaces the keys instead of adding a second set.
    access_keys_->clear();
    const auto add = [this](QObject* control, const std::string& key) {
        access_keys_->add(control, Form1_text(key, language_),
                          Form1_text(key + ".access", language_));
    };
    add(opz_, "opz");
    add(Edit_, "Edit");
    add(Command1(), "Command1");
    // Command1 is registered under both of its captions, so its key is there in and out of setup
    // mode.
    add(Command1(), "Command1.setup");
    for (const char* name : {"Command28", "Command2", "Command3"})
        add(control(name), name);
}

// In the status bar, under the line's own messages, which cover it while they show. Its text
// never widens the window: the window is as big as its controls.
void Form1::build_status_line() {
    outcome_ = new QLabel;
    outcome_->setObjectName(QStringLiteral("StatusLine"));
    outcome_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The text can be selected with the mouse, so a refusal can be copied.
    outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(outcome_, 1);
}

void Form1::show_outcome(const QString& text) {
    // The tooltip and accessible name repeat the text, so it can still be read in full when the
    // Ignored width clips the label.
    outcome_->setText(text);
    outcome_->setToolTip(text);
    outcome_->setAccessibleName(text);
}

QString Form1::outcome() const {
    return outcome_->text();
}

// A group counts as unwritten when its Send button is found and enabled; the marker itself is not
// looked at, and a group whose button is missing is skipped.
std::vector<Group> Form1::unwritten_groups() const {
    std::vector<Group> unwritten;
    for (const Group_controls& controls : All_group_controls()) {
        const QString send =
            QString::fromUtf8(controls.send.data(), qsizetype(controls.send.size()));
        if (const auto* button = findChild<QPushButton*>(send); button && button->isEnabled())
            unwritten.push_back(controls.group);
    }
    return unwritten;
}

// With an empty list nothing is clicked and the result is true.
bool Form1::send_groups(const std::vector<Group>& groups) {
    bool refused = false;
    // The lambda holds a reference to the local flag. It catches only refusals emitted while the
    // clicks below run, and it is disconnected before the function returns.
    const QMetaObject::Connection watch =
        connect(send_buttons_, &Send_buttons::send_refused, this, [&refused] { refused = true; });
    for (Group group : groups)
        control<QPushButton>(std::string(Controls_of(group).send).c_str())->click();
    disconnect(watch);
    return !refused;
}

// The tabs start without captions, which apply_language sets. The order of addTab fixes the
// indices, and select_tab_quietly(0) relies on Configuration being first.
void Form1::build_tabs() {
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->addTab(new Configuration_tab, QString());
    SSTab1_->addTab(new Calibration_tab, QString());
    SSTab1_->addTab(new Parameters_tab, QString());
    SSTab1_->addTab(new Outputs_tab, QString());
    SSTab1_->addTab(new Serial_tab, QString());
    SSTab1_->addTab(new Analog_tab, QString());
    test_tab_ = new Test_tab;
    SSTab1_->addTab(test_tab_, QString());
}

void Form1::build_menus() {
    opz_ = menuBar()->addMenu(QString());
    opz_->setObjectName(QStringLiteral("opz"));
    for (const char* item : {"Ap", "Sal", "Reset"})
        add_item(opz_, item);
    opz_->addSeparator();
    // Esc goes straight to exit_chosen, and add_item leaves it out of menu_chosen.
    connect(add_item(opz_, "Esc"), &QAction::triggered, this, &Form1::exit_chosen);

    Edit_ = menuBar()->addMenu(QString());
    Edit_->setObjectName(QStringLiteral("Edit"));
    for (const char* item : {"Econf", "Nota", "SConf", "SJour"})
        add_item(Edit_, item);
    // Econf carries the offline-edit check mark, and SJour is read by journal_in_report.
    control<QAction>("Econf")->setCheckable(true);
    control<QAction>("SJour")->setCheckable(true);
}

bool Form1::journal_in_report() const {
    return control<QAction>("SJour")->isChecked();
}

// Items other than Esc are reported by name; each feature takes its own.
QAction* Form1::add_item(QMenu* menu, const char* name) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromUtf8(name));
    if (qstrcmp(name, "Esc") != 0)
        connect(action, &QAction::triggered, this,
                [this, item = action->objectName()] { emit menu_chosen(item); });
    return action;
}

QLineEdit* Form1::Peso() const {
    return control<QLineEdit>("Peso");
}
QLineEdit* Form1::Versione() const {
    return control<QLineEdit>("Versione");
}
QPushButton* Form1::Command1() const {
    return control<QPushButton>("Command1");
}

// language_ and address_ are set before apply_language, which builds the title from them. Offline
// editing is switched off, and then the marks are cleared and the held values dropped, so nothing
// from a previous instrument carries over.
void Form1::load(Language language, int current_addr) {
    language_ = language;
    address_ = current_addr;
    show_offline_edit(false);
    change_marks_->set_marks({});
    change_marks_->forget_held();
    apply_language();
    show_initial_state(current_addr);
}

void Form1::apply_language() {
    // Which instrument is open, as the monitor's cells name it.
    setWindowTitle(Form1_text("title", language_) + QStringLiteral(" - ") +
                   Ui_text("Form2.Check1", language_) + QString::number(address_));
    Apply_captions(this, language_);
    for (int tab = 0; tab < Tab_count; ++tab)
        SSTab1_->setTabText(tab, Form1_text("SSTab1." + std::to_string(tab), language_));
    for (int index = 0; index < Parameter_code_count; ++index)
        if (auto* label = control<QLabel>(Parameter_code_label_name(index).c_str()))
            label->setText(
                QString::fromUtf8(Parameter_code(index).data(), Parameter_code(index).size()));
    Fill_lists(this, language_);
    Apply_control_names(this, language_);
    add_access_keys();
    show_outcome(Ui_text("Status.ready", language_));
    // The caption is reset to Label1 on every language change, whichever weight option is chosen.
    status_->show_weight_caption(Form1_text("Label1", language_));
}

void Form1::show_initial_state(int current_addr) {
    Show_all_fields(this, Initial_param_set(current_addr));
    for (const Start_text& start : Start_texts)
        control<QLineEdit>(start.field)->setText(QString::fromUtf8(start.text));
    // setChecked does not emit clicked, so choose_weight and weight_mode_chosen are not triggered
    // here.
    control<QRadioButton>("Option2")->setChecked(true);
    for (const char* lamp : Lamp_names)
        control<Lamp_shape>(lamp)->set_on(false);
    for (const Group_controls& group : All_group_controls()) {
        Show_change_mark(this, group.group, false);
        // Only groups with an error label have one to hide; the empty names of Division, OpMode
        // and Setpoints are skipped.
        if (!group.error.empty()) control(std::string(group.error).c_str())->hide();
    }
    // The capacity is changed only after "New Configuration".
    control("Capac")->setEnabled(false);
    control("Command28")->setEnabled(true);
    reset_test_panels(false);

    set_file_menu_enabled(true);
    file_flow_running_ = false;
    control<QAction>("SConf")->setEnabled(false);
    // Quiet, so going back to the first tab reports no tab_changed.
    select_tab_quietly(0);
    SSTab1_->hide();
    // This comes after the tabs are hidden, so Econf ends up enabled, since no file flow runs
    // after the reset above.
    update_offline_item();
}

void Form1::apply(const Setup_batch& batch) {
    for (const auto& [box, text] : batch.boxes)
        control<QLineEdit>(Box_names[static_cast<int>(box)])->setText(QString::fromStdString(text));
    for (const auto& [lamp, on] : batch.lamps)
        control<Lamp_shape>(Lamp_names[static_cast<int>(lamp)])->set_on(on);
    for (Group group : batch.groups)
        change_marks_->show_read(group, batch.values);
    for (const auto& [group, values] : batch.unsent)
        change_marks_->show_unsent(group, values);
    if (batch.tab) select_tab_quietly(*batch.tab);
    // A batch made before a later show_setup_mode carries an older generation, so it cannot bring
    // back a menu that the new mode turned off.
    if (batch.enable_file_menu && batch.mode_generation == mode_generation_)
        set_file_menu_enabled(true);
    // Each outcome overwrites the status line, so within one batch the last text written here is
    // the one left showing, in the order refusals, span, written, given up and commands.
    for (const auto& [group, fault] : batch.refused) {
        send_buttons_->show_refused(group);
        show_outcome(Refused_text(group, fault, language_));
    }
    if (batch.span_refused) {
        // SampleError is shown only for a missing sample weight; other span faults only set the
        // text.
        if (*batch.span_refused == Param_fault::Sample_weight_missing)
            control("SampleError")->show();
        show_outcome(Span_refused_text(*batch.span_refused, language_));
    }
    // Acknowledged: the group's marker goes out and its Send waits for the next change.
    for (Group group : batch.written) {
        change_marks_->written(group);
        show_outcome(Written_text(group, language_));
    }
    for (const auto& [group, exception_code] : batch.given_up)
        show_outcome(Given_up_text(group, exception_code, language_));
    for (const auto& [outcome, exception_code] : batch.commands)
        show_outcome(Command_text(outcome, exception_code, language_));
    // The marks the pass ended with; they judge the user's edits from here on.
    // The window's own offline switch counts at once, before the loop has taken it.
    if (batch.marks) {
        Read_marks marks = *batch.marks;
        marks.Offline_edit = offline_;
        change_marks_->set_marks(marks);
    }
}

void Form1::show_setup_mode(bool on, bool offline) {
    // Bumped on every switch, on or off, which makes every batch made before it stale for the file
    // menu.
    ++mode_generation_;
    SSTab1_->setVisible(on);
    Command1()->setText(Form1_text(on ? "Command1.setup" : "Command1", language_));
    Command1()->setAccessibleName(Command1()->text());
    if (on) {
        control<QAction>("SConf")->setEnabled(true);
        // Leaving the analog or test tab this way ends their modes as a click away does.
        SSTab1_->setCurrentIndex(0);
        set_file_menu_enabled(false);
        // This comes after the tabs become visible, so Econf turns disabled.
        update_offline_item();
        // Label60 is hidden when setup mode starts, so a Parameters error from an earlier session
        // does not show.
        control("Label60")->hide();
        return;
    }
    update_offline_item();
    if (offline)
        set_file_menu_enabled(true);
    else
        control<QAction>("SConf")->setEnabled(false);
    reset_test_panels(offline);
}

void Form1::set_file_flow_running(bool running) {
    file_flow_running_ = running;
    update_offline_item();
}

void Form1::update_offline_item() {
    // Offline editing can be switched only while the tabs are hidden and no setup-file flow runs.
    control<QAction>("Econf")->setEnabled(SSTab1_->isHidden() && !file_flow_running_);
}

std::optional<Scaling> Form1::weight_scaling() const {
    const Read_marks& marks = change_marks_->marks();
    // Until the marks know the division there is no scaling, and callers get none.
    if (!marks.division_known()) return std::nullopt;
    return marks.scaling;
}

void Form1::reset_test_panels(bool offline) {
    test_tab_->reset(offline);
}

Param_set Form1::field_values() const {
    return Read_fields(this);
}

void Form1::show_offline_edit(bool on) {
    offline_ = on;
    control<QAction>("Econf")->setChecked(on);
    // SConf stays usable while editing offline or while the tabs are shown.
    control<QAction>("SConf")->setEnabled(on || !SSTab1_->isHidden());
    for (const char* name : Instrument_controls)
        control(name)->setEnabled(!on);
    // Both texts are six characters wide, so the box keeps its width.
    Peso()->setText(QString::fromLatin1(on ? " Edit " : "      "));
    // The marks are copied, changed and set back, so their other members stay as the loop left
    // them.
    Read_marks marks = change_marks_->marks();
    marks.Offline_edit = on;
    change_marks_->set_marks(marks);
}

std::optional<Param_set> Form1::check_group(Group group) {
    return send_buttons_->check(group);
}

void Form1::choose_weight(int mode) {
    // The caption changes before the mode is reported.
    status_->show_weight_caption(Form1_text(Weight_choices[mode - 1].caption, language_));
    emit weight_mode_chosen(mode);
}

void Form1::select_tab_quietly(int tab) {
    // currentChanged is emitted inside setCurrentIndex, so on_tab_shown sees the flag set and
    // reports nothing.
    selecting_tab_ = true;
    SSTab1_->setCurrentIndex(tab);
    // Read back from the widget, so shown_tab_ is right even when the index did not change and no
    // signal came.
    shown_tab_ = SSTab1_->currentIndex();
    selecting_tab_ = false;
}

void Form1::on_tab_shown(int shown) {
    const int left = shown_tab_;
    // For example, a click from tab 2 to tab 5 reports left 2 and shown 5, and the next change
    // leaves from 5.
    shown_tab_ = shown;
    if (!selecting_tab_) emit tab_changed(left, shown);
}

void Form1::set_file_menu_enabled(bool enabled) {
    // Disabling the menu's own action greys the whole menu title in the bar.
    opz_->menuAction()->setEnabled(enabled);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Ignored, so the window stays open; the controller closes it once exit_chosen has been dealt
    // with.
    event->ignore();
    emit exit_chosen();
}

} // namespace rz
