#pragma once
// The eight Send buttons: each checks its group as the fields hold it and, when the checks
// pass, asks for the group to be written. On a failed check the group's error label says
// so; Timer2 puts the short-lived labels out again after two seconds.

#include <QObject>
#include <functional>
#include <optional>

#include "core/param_set.h"
#include "core/register_map.h"

class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace rz {

class Send_buttons : public QObject {
    Q_OBJECT
public:
    // The instrument's decimals when they are known, for the weights sent.
    using Weight_decimals = std::function<std::optional<int>()>;

    Send_buttons(QWidget* window, Weight_decimals weight_decimals);

    static constexpr int Notice_ms = 2000;

    // The loop would not write the group (its checks failed where the window could not see
    // it, or the instrument's trims could not be read): the group's notice, as for a failed
    // check.
    void show_refused(Group group);

    // What Send does short of asking for the write: the group's values when its checks
    // pass; otherwise none, with the group's error label shown.
    std::optional<Param_set> check(Group group);

signals:
    void send_requested(rz::Group group, const rz::Param_set& values);

private:
    static void Send_from_field(QLineEdit* field, QPushButton* button);
    void send(Group group);
    void hide_notices();

    QWidget* window_;
    Weight_decimals weight_decimals_;
    QTimer* Timer2_;
};

} // namespace rz
