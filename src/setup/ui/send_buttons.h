#pragma once
// The eight Send buttons: each checks its group as the fields hold it and, when the checks
// pass, asks for the group to be written. On a failed check the group's error label says
// so; Timer2 puts the short-lived labels out again after two seconds. A weight goes out in
// divisions: a group of weights is refused while the instrument's division is not known,
// and its weights must fit a register.

#include <QObject>
#include <functional>
#include <optional>

#include "core/param_set.h"
#include "core/register_map.h"
#include "protocol/conversions.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace rz {

class Send_buttons : public QObject {
    Q_OBJECT
public:
    // The instrument's division when it is known, for the weights sent.
    using Weight_scaling = std::function<std::optional<Scaling>()>;

    Send_buttons(QWidget* window, Weight_scaling weight_scaling);

    static constexpr int Notice_ms = 2000;

    // The loop would not write the group (its checks failed where the window could not see
    // it, or the instrument's trims could not be read): the group's notice, as for a failed
    // check.
    void show_refused(Group group);

    // What Send does short of asking for the write: the group's values when its checks
    // pass; otherwise none, with the group's error label shown. The weights are held to the
    // decimals known now; the setup-file load writes the division first, so their division
    // is judged where they go out.
    std::optional<Param_set> check(Group group);

signals:
    void send_requested(rz::Group group, const rz::Param_set& values);
    // A Send that asked for nothing, and why.
    void send_refused(rz::Group group, rz::Param_fault fault);

private:
    static void Send_from_field(QLineEdit* field, QPushButton* button);
    void send(Group group);
    void hide_notices();

    QWidget* window_;
    struct Checked_values {
        std::optional<Param_set> values; // none when a check failed
        Param_fault fault;
    };
    Checked_values checked_values(Group group);

    Weight_scaling weight_scaling_;
    QTimer* Timer2_;
};

} // namespace rz
