#include "test_panels.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QWidget>

#include "protocol/conversions.h"
#include "setup/ui/change_marks.h"
#include "setup/ui/entry_field.h"
#include "setup/ui/test_tab.h"

namespace rz {

namespace {

struct Step {
    const char* button;
    Step_button step;
};

constexpr Step Level_steps[] = {
    {"Command10", Step_button::Down_one},
    {"Command9", Step_button::Up_one},
    {"Command24", Step_button::Down_many},
    {"Command25", Step_button::Up_many},
};

struct Trim_row {
    int row;
    const char* field;
    Step steps[4];
};

constexpr Trim_row Trim_rows[] = {
    {Test_panels::Zero_row,
     "OffZero",
     {{"Command18", Step_button::Down_many},
      {"Command4", Step_button::Down_one},
      {"Command5", Step_button::Up_one},
      {"Command19", Step_button::Up_many}}},
    {Test_panels::Full_scale_row,
     "OffFS",
     {{"Command20", Step_button::Down_many},
      {"Command6", Step_button::Down_one},
      {"Command7", Step_button::Up_one},
      {"Command21", Step_button::Up_many}}},
};

template <class W = QWidget> W* Child(const QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromUtf8(name));
}

QAbstractButton* Button(const QWidget* window, const char* name) {
    return Child<QAbstractButton>(window, name);
}

} // namespace

Test_panels::Test_panels(QWidget* window, Trims_read trims_read)
    : QObject(window), window_(window), trims_read_(std::move(trims_read)) {
    connect(Button(window, "Command22"), &QAbstractButton::clicked, this,
            &Test_panels::start_relay_test);
    connect(Button(window, "Command23"), &QAbstractButton::clicked, this,
            &Test_panels::end_relay_test);
    // `clicked`, not `toggled`: the options the program selects (the end of the test, the
    // window's resets) are not the user's and the loop sends outputs off by itself then.
    for (const char* option : {"U1on", "U1off", "U2on", "U2off"})
        connect(Button(window, option), &QAbstractButton::clicked, this,
                &Test_panels::change_relays);

    connect(Button(window, "Command8"), &QAbstractButton::clicked, this,
            &Test_panels::start_analog_test);
    connect(Button(window, "Command11"), &QAbstractButton::clicked, this,
            &Test_panels::end_analog_test);
    for (const Step& level : Level_steps)
        connect(Button(window, level.button), &QAbstractButton::clicked, this,
                [this, step = level.step] { step_level(step); });

    for (const Trim_row& row : Trim_rows)
        for (const Step& trim : row.steps)
            connect(Button(window, trim.button), &QAbstractButton::clicked, this,
                    [this, row = row.row, field = row.field, step = trim.step] {
                        adjust(row, field, step);
                    });
}

bool Test_panels::relay_test_running() const {
    return !Child(window_, "Command23")->isHidden();
}

bool Test_panels::analog_test_running() const {
    return !Child(window_, "Command11")->isHidden();
}

bool Test_panels::output_on(const char* option) const {
    return Child<QRadioButton>(window_, option)->isChecked();
}

void Test_panels::start_relay_test() {
    for (const char* name : Output_test_controls)
        Child(window_, name)->show();
    Child(window_, "Command8")->setEnabled(false);
    Child(window_, "Command22")->hide();
    Child(window_, "Command23")->show();
    // The start button just went away under the focus: it goes to the first output's
    // choice, where the test goes on, rather than wherever Qt would send it next.
    Child(window_, output_on("U1on") ? "U1on" : "U1off")->setFocus(Qt::OtherFocusReason);
    emit relay_test_started(output_on("U1on"), output_on("U2on"));
}

void Test_panels::change_relays() {
    if (!relay_test_running()) return;
    emit relays_changed(output_on("U1on"), output_on("U2on"));
}

void Test_panels::end_relay_test() {
    for (const char* name : Output_test_controls)
        Child(window_, name)->hide();
    Child(window_, "Command8")->setEnabled(true);
    Child(window_, "Command22")->show();
    Child(window_, "Command23")->hide();
    // The next start begins with both outputs off, as the instrument is left.
    Child<QRadioButton>(window_, "U1off")->setChecked(true);
    Child<QRadioButton>(window_, "U2off")->setChecked(true);
    emit relay_test_ended();
}

void Test_panels::start_analog_test() {
    for (const char* name : Analog_test_controls)
        Child(window_, name)->show();
    Child(window_, "Command8")->hide();
    Child(window_, "Command22")->setEnabled(false);
    Child<Entry_field>(window_, "PercAna")->show_text(QString::fromStdString(Level_text(0)));
    emit analog_test_started();
}

void Test_panels::step_level(Step_button button) {
    if (!analog_test_running()) return;
    auto* field = Child<Entry_field>(window_, "PercAna");
    const int percent = Level_after(field->text().toStdString(), button);
    field->show_text(QString::fromStdString(Level_text(percent)));
    emit analog_level_changed(percent);
}

void Test_panels::end_analog_test() {
    for (const char* name : Analog_test_controls)
        Child(window_, name)->hide();
    Child(window_, "Command8")->show();
    Child(window_, "Command22")->setEnabled(true);
    emit analog_test_ended();
}

// Counted from a field the instrument has not filled yet, the trim would be counted from the
// window's 0, whatever count the instrument holds.
void Test_panels::adjust(int row, const char* field_name, Step_button button) {
    if (!trims_read_()) {
        emit trim_refused();
        return;
    }
    auto* field = Child<Entry_field>(window_, field_name);
    const int count = Trim_after(field->text().toStdString(), button);
    field->show_text(QString::fromStdString(General_format(count)));
    // The trimmed counts are on the instrument's output but kept only when the block is
    // sent, whatever the read marks say. Marked after the field is filled so that no
    // rule watching the field can put the mark out again.
    Show_change_mark(window_, Group::Analog, true);
    emit analog_adjusted(row, count);
}

} // namespace rz
