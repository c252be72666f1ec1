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

Send_buttons::Send_buttons(QWidget* window, Weight_decimals weight_decimals)
    : QObject(window), window_(window), weight_decimals_(std::move(weight_decimals)),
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

void Send_buttons::send(Group group) {
    if (const std::optional<Param_set> values = check(group)) emit send_requested(group, *values);
}

std::optional<Param_set> Send_buttons::check(Group group) {
    const Param_set values = Read_fields(window_);
    const Group_controls& controls = Controls_of(group);
    QWidget* error = controls.error.empty() ? nullptr : Child(window_, controls.error);
    Param_fault fault = Group_fault(group, values);
    if (const std::optional<int> decimals = weight_decimals_();
        fault == Param_fault::None && decimals)
        fault = Decimals_fault(group, values, *decimals);
    if (fault != Param_fault::None) {
        if (error) error->show();
        Timer2_->start();
        return std::nullopt;
    }
    // A notice left from an earlier press would now speak of values no longer there.
    if (error) error->hide();
    // The division's acknowledgement has no marker step of its own: it goes out here.
    if (group == Group::Division) Show_change_mark(window_, group, false);
    return values;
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
