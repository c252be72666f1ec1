/*
 * Builds the Test tab from two group boxes, the relay outputs and the analog output, and returns
 * it to idle through reset. Later code finds widgets by object name, so the names given to the
 * builders are the ones the constructor and reset use. Each frame's start and end buttons share
 * one grid cell, and only one of them is shown at a time. The controls shown during a test keep
 * their room when hidden, so nothing shifts.
 */
#include "test_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "setup/ui/controls.h"

namespace rz {

namespace {

// Finds a descendant of tab by object name, cast to W; the QWidget default is enough for calls
// that only hide, show or enable.
template <class W = QWidget> W* Child(const QWidget* tab, const char* name) {
    return tab->findChild<W*>(QString::fromUtf8(name));
}

// A frame holding the on and off options of one output side by side, on first.
QGroupBox* On_off_frame(QWidget* parent, const char* frame_name, const char* on, const char* off) {
    QGroupBox* frame = Make_frame(parent, frame_name);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(Make_option(frame, on));
    row->addWidget(Make_option(frame, off));
    return frame;
}

} // namespace

// The two frames side by side at one height, each with its start button at the bottom, so
// the buttons line up.
Test_tab::Test_tab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(build_outputs());
    row->addWidget(build_analog());
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    // This runs after both frames are built, because Child only finds widgets already under this
    // tab.
    for (const char* name : Output_test_controls)
        Keep_room_when_hidden(Child(this, name));
    for (const char* name : Analog_test_controls)
        Keep_room_when_hidden(Child(this, name));
    // Command11 is in the analog list, so all four buttons that share the two button cells keep
    // their room.
    for (const char* name : {"Command8", "Command22", "Command23"})
        Keep_room_when_hidden(Child(this, name));
    reset(false);
}

// Start and end buttons share one place; one of the two is shown at a time.
QWidget* Test_tab::build_outputs() {
    QGroupBox* frame = Make_frame(this, "Frame6");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(Make_label(frame, "Label45"), 0, 0, 1, 2);
    grid->addWidget(On_off_frame(frame, "Frame7", "U1on", "U1off"), 1, 0);
    grid->addWidget(On_off_frame(frame, "Frame8", "U2on", "U2off"), 1, 1);
    // The stretch in row 2 pushes the button row to the bottom of the frame, level with the analog
    // frame's buttons below its own stretch.
    grid->setRowStretch(2, 1);
    grid->addWidget(Make_button(frame, "Command22"), 3, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(Make_button(frame, "Command23"), 3, 0, 1, 2, Qt::AlignHCenter);
    return frame;
}

// "-  <<  <  level %  >  >>  +"
QWidget* Test_tab::build_analog() {
    QGroupBox* frame = Make_frame(this, "Frame5");
    auto* column = new QVBoxLayout(frame);
    column->addWidget(Make_caption(frame, "Label42", 40));
    auto* level = new QHBoxLayout;
    level->addStretch(1);
    level->addWidget(Make_label(frame, "Label51"));
    for (const char* button : {"Command24", "Command10"})
        level->addWidget(Make_step_button(frame, button));
    level->addWidget(Make_field(frame, "PercAna", 3, 4));
    level->addWidget(Make_label(frame, "Label52"));
    for (const char* button : {"Command9", "Command25"})
        level->addWidget(Make_step_button(frame, button));
    level->addWidget(Make_label(frame, "Label50"));
    level->addStretch(1);
    column->addLayout(level);
    column->addStretch(1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(Make_button(frame, "Command8"), 0, 0, Qt::AlignHCenter);
    buttons->addWidget(Make_button(frame, "Command11"), 0, 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    return frame;
}

void Test_tab::reset(bool offline) {
    for (const char* name : Output_test_controls)
        Child(this, name)->hide();
    // Offline, the start buttons are neither shown nor enabled here; they stay as they were.
    if (!offline) {
        for (const char* name : {"Command8", "Command22"}) {
            Child(this, name)->setEnabled(true);
            Child(this, name)->show();
        }
    }
    Child(this, "Command23")->hide();
    Child<QRadioButton>(this, "U1off")->setChecked(true);
    Child<QRadioButton>(this, "U2off")->setChecked(true);
    for (const char* name : Analog_test_controls)
        Child(this, name)->hide();
}

} // namespace rz
