#pragma once
// The marker beside each Send button: lit when the user changed a field or list of the
// group since it was read, and the Send button enabled with it. A field typed back to what
// the instrument holds puts it out again. An edit lights it only
// while the group was read from the instrument (the read marks of the setup loop) and the
// window is not editing offline; otherwise the edit puts it out and disables Send.

#include <QObject>
#include <array>
#include <optional>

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

    // The group's values as a Send asked for them to be written.
    void sending(Group group, const Param_set& values);
    // The instrument acknowledged the group: it holds what was sent, and the marker stays
    // lit only for what the user typed since.
    void written(Group group);

    // Back to a window that knows nothing the instrument holds.
    void forget_held();

private:
    void mark_changed(Group group);
    void mark_edited(Group group);
    bool differs_from_held(Group group) const;

    QWidget* window_;
    Read_marks marks_;
    static constexpr std::size_t Group_count = 8;
    // What the instrument holds of each group, as last read or acknowledged; and what is on
    // its way to it.
    std::array<std::optional<Param_set>, Group_count> held_;
    std::array<std::optional<Param_set>, Group_count> on_the_way_;
};

} // namespace rz
