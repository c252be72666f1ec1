#pragma once
// The parameter set in the setup window's fields and lists, and back. A field holds its
// member's text, a list its member's index; -1 shows the list's first entry greyed with
// nothing selected, which is how the instrument's unread lists open.

#include <string>
#include <string_view>

#include "core/language.h"
#include "core/param_set.h"
#include "core/register_map.h"

class QWidget;

namespace rz {

// Every list refilled with its entries in the language; the selection is the caller's.
void Fill_lists(QWidget* window, Language language);
void Show_group_fields(QWidget* window, Group group, const Param_set& values);
void Show_all_fields(QWidget* window, const Param_set& values);
// Every member of the set that has a field or list in the window.
Param_set Read_fields(const QWidget* window);

// One field's text as the program puts it there (never cut to the typing limit), or one
// list's index; an index the list does not hold leaves the list as it was. Either counts
// as an edit for the group's marker.
void Put_field_text(QWidget* window, std::string_view field, const std::string& text);
void Put_list_index(QWidget* window, std::string_view list, int index);

} // namespace rz
