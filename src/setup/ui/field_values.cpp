#include "field_values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "core/entry_rules.h"
#include "core/selection_lists.h"
#include "setup/ui/entry_field.h"
#include "setup/ui/group_controls.h"

namespace rz {

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Show_text(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (auto* entry = qobject_cast<Entry_field*>(field))
        entry->show_text(shown);
    else
        field->setText(shown);
}

// An index the list does not hold leaves the list as it was, as a read does.
void Show_index(QComboBox* list, int index) {
    if (index >= -1 && index < list->count()) list->setCurrentIndex(index);
}

void Show_member(QWidget* window, std::string_view name, const Param_set& values) {
    const QString object = Q(name);
    if (const std::string* text = Text_member(values, name)) {
        if (auto* field = window->findChild<QLineEdit*>(object)) Show_text(field, *text);
    } else if (const int* index = List_member(values, name)) {
        if (auto* list = window->findChild<QComboBox*>(object)) Show_index(list, *index);
    }
}

} // namespace

namespace {

// The page of the tab widget a control sits on; none outside the tabs.
const QWidget* Tab_page(const QWidget* control) {
    for (const QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return w;
    return nullptr;
}

// The lists of one tab as wide as its widest, in the language they now hold: a column of
// lists of all widths reads as untidy.
void Even_list_widths(QWidget* window) {
    std::map<const QWidget*, std::vector<QComboBox*>> by_tab;
    for (QComboBox* list : window->findChildren<QComboBox*>())
        if (const QWidget* page = Tab_page(list)) by_tab[page].push_back(list);
    for (const auto& [page, lists] : by_tab) {
        int widest = 0;
        for (QComboBox* list : lists)
            widest = std::max(widest, list->sizeHint().width());
        for (QComboBox* list : lists)
            list->setMinimumWidth(widest);
    }
}

} // namespace

void Fill_lists(QWidget* window, Language language) {
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        const auto id = List_of_field(list->objectName().toStdString());
        if (!id) continue;
        list->clear();
        for (std::string_view entry : List_texts(*id, Flag_of_language(language)))
            list->addItem(Q(entry));
        list->setPlaceholderText(list->itemText(0));
    }
    Even_list_widths(window);
}

void Show_group_fields(QWidget* window, Group group, const Param_set& values) {
    for (std::string_view name : Controls_of(group).fields)
        Show_member(window, name, values);
}

void Show_all_fields(QWidget* window, const Param_set& values) {
    for (const Group_controls& group : All_group_controls())
        Show_group_fields(window, group.group, values);
}

void Put_field_text(QWidget* window, std::string_view field, const std::string& text) {
    if (auto* edit = window->findChild<QLineEdit*>(Q(field))) Show_text(edit, text);
}

void Put_list_index(QWidget* window, std::string_view list, int index) {
    if (auto* box = window->findChild<QComboBox*>(Q(list))) Show_index(box, index);
}

Param_set Read_fields(const QWidget* window) {
    Param_set set;
    // A field still being typed in counts with the value it will be left with.
    for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
        const std::string name = field->objectName().toStdString();
        std::string* text = Text_member(set, name);
        if (!text) continue;
        *text = field->text().toStdString();
        if (const Entry_rule* rule = Entry_rule_of(name)) *text = Text_on_leaving(*rule, *text);
    }
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        if (int* index = List_member(set, list->objectName().toStdString()))
            *index = list->currentIndex();
    return set;
}

} // namespace rz
