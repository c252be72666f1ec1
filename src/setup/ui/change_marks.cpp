#include "change_marks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "core/entry_rules.h"
#include "setup/ui/field_values.h"
#include "setup/ui/group_controls.h"

namespace rz {

namespace {

QWidget* Child(QWidget* window, std::string_view name) {
    return window->findChild<QWidget*>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace

void Show_change_mark(QWidget* window, Group group, bool changed) {
    const Group_controls& controls = Controls_of(group);
    Child(window, controls.marker)->setVisible(changed);
    Child(window, controls.send)->setEnabled(changed);
}

bool Change_counts(Group group, const Read_marks& marks) {
    if (marks.Offline_edit) return false;
    if (group == Group::Division) return marks.division_known();
    if (group == Group::Setpoints) return marks.Setpoints_read;
    return marks.Group_read[static_cast<std::size_t>(Group_of(group).read_mark)] == 1;
}

Change_marks::Change_marks(QWidget* window) : QObject(window), window_(window) {
    // Texts the program sets count as edits too (a new configuration clears the net
    // capacity and the dead load); only the instrument's own values do not, see show_read.
    for (const Entry_rule& rule : All_entry_rules()) {
        if (!rule.marks) continue;
        auto* field = qobject_cast<QLineEdit*>(Child(window, rule.field));
        connect(field, &QLineEdit::textChanged, this,
                [this, group = *rule.marks] { mark_changed(group); });
    }
    // A click on the entry already chosen still says "send this".
    for (const List_rule& rule : All_list_rules()) {
        auto* list = qobject_cast<QComboBox*>(Child(window, rule.list));
        connect(list, &QComboBox::activated, this,
                [this, group = rule.marks] { mark_changed(group); });
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, group = rule.marks] { mark_changed(group); });
    }
}

// Filling the fields runs the edits' rule as any change does; whatever it decided, the
// group is then as the instrument holds it.
void Change_marks::show_read(Group group, const Param_set& values) {
    Show_group_fields(window_, group, values);
    Show_change_mark(window_, group, false);
}

void Change_marks::show_unsent(Group group, const Param_set& values) {
    Show_group_fields(window_, group, values);
    Show_change_mark(window_, group, true);
}

void Change_marks::mark_changed(Group group) {
    Show_change_mark(window_, group, Change_counts(group, marks_));
}

} // namespace rz
