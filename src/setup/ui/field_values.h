#pragma once
// The parameter set in the setup window's fields and lists, and back. A field holds its
// member's text, a list its member's index; -1 shows the list's first entry greyed with
// nothing selected, which is how the instrument's unread lists open.

#include "core/param_set.h"
#include "core/register_map.h"

class QWidget;

namespace rz {

// Every list refilled with its entries in the language; the selection is the caller's.
void Fill_lists(QWidget* window, bool english);
void Show_group_fields(QWidget* window, Group group, const Param_set& values);
void Show_all_fields(QWidget* window, const Param_set& values);
// Every member of the set that has a field or list in the window.
Param_set Read_fields(const QWidget* window);

} // namespace rz
