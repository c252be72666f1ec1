#pragma once
// The marker beside each Send button: lit when the user changed a field or list of the
// group since it was read, and the Send button enabled with it. An edit lights it only
// while the group was read from the instrument (the read marks of the setup loop) and the
// window is not editing offline; otherwise the edit puts it out and disables Send.

#include <QObject>

#include "core/param_set.h"
#include "core/register_map.h"
#include "setup/setup_board.h"

class QWidget;

namespace rz {

// The group's marker shown and its Send button enabled, or both off.
void Show_change_mark(QWidget* window, Group group, bool changed);

// Whether an edit of the group counts as a change to send, by the read marks.
bool Change_counts(Group group, const Read_marks& marks);

class Change_marks : public QObject {
    Q_OBJECT
public:
    // Watches every field and list of the entry rules that marks a group.
    explicit Change_marks(QWidget* window);

    // The loop's latest marks, taken after the groups of the same batch are shown.
    void set_marks(const Read_marks& marks) { marks_ = marks; }
    const Read_marks& marks() const { return marks_; }

    // The group's fields as the instrument sent them. They then hold what the instrument
    // holds, so nothing of the group is left to send, whatever the marks say.
    void show_read(Group group, const Param_set& values);

    // The group's fields as the loop is writing them, before the acknowledgement: marked as
    // changed, whatever the marks say, so that a write that fails leaves them to send.
    void show_unsent(Group group, const Param_set& values);

private:
    void mark_changed(Group group);

    QWidget* window_;
    Read_marks marks_;
};

} // namespace rz
