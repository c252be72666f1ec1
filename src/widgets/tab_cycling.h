#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab step through a tab widget's tabs from anywhere in its window,
// as they do from the tab bar, also while a list has the focus (a combo box keeps the keys
// to itself, and the user was left on its tab).

class QTabWidget;
class QWidget;

namespace rz {

void Cycle_tabs_with_ctrl_tab(QTabWidget& tabs, QWidget& window);

} // namespace rz
