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

// The same value, however it is spaced or padded: "   1000" and "1000", " 2.0000" and "2".
bool Same_text(const std::string& held, const std::string& shown) {
    if (held == shown) return true;
    const std::optional<double> a = Strict_value(held);
    const std::optional<double> b = Strict_value(shown);
    return a && b && *a == *b;
}

bool Same_member(std::string_view name, const Param_set& held, const Param_set& shown) {
    if (const std::string* text = Text_member(held, name))
        return Same_text(*text, *Text_member(shown, name));
    if (const int* index = List_member(held, name)) return *index == *List_member(shown, name);
    return true;
}

std::size_t Slot(Group group) {
    return static_cast<std::size_t>(group);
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
                [this, group = *rule.marks] { mark_edited(group); });
    }
    // A click on the entry already chosen still says "send this".
    for (const List_rule& rule : All_list_rules()) {
        auto* list = qobject_cast<QComboBox*>(Child(window, rule.list));
        connect(list, &QComboBox::activated, this,
                [this, group = rule.marks] { mark_changed(group); });
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, group = rule.marks] { mark_edited(group); });
    }
}

// Filling the fields runs the edits' rule as any change does; whatever it decided, the
// group is then as the instrument holds it.
void Change_marks::show_read(Group group, const Param_set& values) {
    Show_group_fields(window_, group, values);
    held_[Slot(group)] = values;
    on_the_way_[Slot(group)].reset();
    Show_change_mark(window_, group, false);
}

void Change_marks::show_unsent(Group group, const Param_set& values) {
    Show_group_fields(window_, group, values);
    on_the_way_[Slot(group)] = values;
    Show_change_mark(window_, group, true);
}

void Change_marks::sending(Group group, const Param_set& values) {
    on_the_way_[Slot(group)] = values;
}

void Change_marks::written(Group group) {
    std::optional<Param_set>& sent = on_the_way_[Slot(group)];
    if (!sent) {
        Show_change_mark(window_, group, false);
        return;
    }
    held_[Slot(group)] = std::move(sent);
    sent.reset();
    Show_change_mark(window_, group, Change_counts(group, marks_) && differs_from_held(group));
}

void Change_marks::forget_held() {
    held_ = {};
    on_the_way_ = {};
}

void Change_marks::mark_changed(Group group) {
    Show_change_mark(window_, group, Change_counts(group, marks_));
}

// A list's click marks its group whatever it chose; a typed value only while it differs from
// what the instrument holds, when that is known.
void Change_marks::mark_edited(Group group) {
    Show_change_mark(window_, group, Change_counts(group, marks_) && differs_from_held(group));
}

bool Change_marks::differs_from_held(Group group) const {
    const std::optional<Param_set>& held = held_[Slot(group)];
    if (!held) return true;
    const Param_set shown = Read_fields(window_);
    for (std::string_view name : Controls_of(group).fields)
        if (!Same_member(name, *held, shown)) return true;
    return false;
}

} // namespace rz
