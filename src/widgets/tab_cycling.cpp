#include "tab_cycling.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace rz {

namespace {

// The next enabled tab that way, as the tab bar's own keys choose it; a tab widget out of
// sight is left alone.
void Step(QTabWidget& tabs, int direction) {
    if (!tabs.isVisible() || tabs.count() < 2) return;
    int tab = tabs.currentIndex();
    for (int tried = 1; tried < tabs.count(); ++tried) {
        tab = (tab + direction + tabs.count()) % tabs.count();
        if (tabs.isTabEnabled(tab)) {
            tabs.setCurrentIndex(tab);
            return;
        }
    }
}

} // namespace

void Cycle_tabs_with_ctrl_tab(QTabWidget& tabs, QWidget& window) {
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), &window);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &window);
    auto* previous_plain = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &window);
    QObject::connect(next, &QShortcut::activated, &tabs, [&tabs] { Step(tabs, 1); });
    for (QShortcut* back : {previous, previous_plain})
        QObject::connect(back, &QShortcut::activated, &tabs, [&tabs] { Step(tabs, -1); });
}

} // namespace rz
