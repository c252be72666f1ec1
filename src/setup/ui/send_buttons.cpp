#include "send_buttons.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "setup/ui/change_marks.h"
#include "setup/ui/field_values.h"
#include "setup/ui/group_controls.h"

namespace rz {

namespace {

// Put out by Timer2. The outputs' and parameters' labels stay until their group is next
// sent. The analog group's label is the one on its own tab, where the user pressed Send,
// and it goes with the timer like the configuration's.
constexpr const char* Short_lived_notices[] = {"Label9", "Label53", "Label61"};

QWidget* Child(QWidget* window, std::string_view name) {
    return window->findChild<QWidget*>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace

Send_buttons::Send_buttons(QWidget* window, Weight_scaling weight_scaling)
    : QObject(window), window_(window), weight_scaling_(std::move(weight_scaling)),
      Timer2_(new QTimer(this)) {
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setSingleShot(true);
    Timer2_->setInterval(Notice_ms);
    connect(Timer2_, &QTimer::timeout, this, &Send_buttons::hide_notices);
    for (const Group_controls& controls : All_group_controls()) {
        auto* button = qobject_cast<QPushButton*>(Child(window, controls.send));
        connect(button, &QPushButton::clicked, this,
                [this, group = controls.group] { send(group); });
        for (std::string_view name : controls.fields)
            if (auto* field = qobject_cast<QLineEdit*>(Child(window, name)))
                connect(field, &QLineEdit::returnPressed, button,
                        [field, button] { Send_from_field(field, button); });
    }
}

// Enter in a field of a group does what a click on its Send would: the field is left first,
// so its range check and the capacity's lock run, and a value that keeps the focus is not
// sent. The focus then comes back to the field for the next value.
void Send_buttons::Send_from_field(QLineEdit* field, QPushButton* button) {
    if (!button->isEnabled() || !button->isVisible()) return;
    button->setFocus(Qt::OtherFocusReason);
    // After the field's own handling of its leave, which gives the focus back a beat later.
    QTimer::singleShot(0, button, [field, button] {
        if (!button->hasFocus() || !button->isEnabled()) return;
        button->click();
        if (field->isEnabled() && field->isVisible()) field->setFocus(Qt::TabFocusReason);
    });
}

// The weights as they would be written: with the division known now, or not at all.
void Send_buttons::send(Group group) {
    Checked_values checked = checked_values(group);
    if (checked.values && Counts_in_divisions(group)) {
        checked.fault =
            Weights_fault(group, *checked.values, weight_scaling_().value_or(Scaling{}));
        if (checked.fault == Param_fault::Weight_out_of_register) show_refused(group);
        if (checked.fault != Param_fault::None) checked.values.reset();
    }
    if (checked.values)
        emit send_requested(group, *checked.values);
    else
        emit send_refused(group, checked.fault);
}

std::optional<Param_set> Send_buttons::check(Group group) {
    return checked_values(group).values;
}

Send_buttons::Checked_values Send_buttons::checked_values(Group group) {
    const Param_set values = Read_fields(window_);
    const Group_controls& controls = Controls_of(group);
    QWidget* error = controls.error.empty() ? nullptr : Child(window_, controls.error);
    Param_fault fault = Group_fault(group, values);
    if (const std::optional<Scaling> scaling = weight_scaling_();
        fault == Param_fault::None && scaling)
        fault = Decimals_fault(group, values, scaling->dec);
    if (fault != Param_fault::None) {
        if (error) error->show();
        Timer2_->start();
        return {std::nullopt, fault};
    }
    // A notice left from an earlier press would now speak of values no longer there.
    if (error) error->hide();
    // The division's acknowledgement has no marker step of its own: it goes out here.
    if (group == Group::Division) Show_change_mark(window_, group, false);
    return {values, Param_fault::None};
}

void Send_buttons::show_refused(Group group) {
    const Group_controls& controls = Controls_of(group);
    if (controls.error.empty()) return;
    Child(window_, controls.error)->show();
    Timer2_->start();
}

void Send_buttons::hide_notices() {
    for (const char* name : Short_lived_notices)
        Child(window_, name)->hide();
}

} // namespace rz
