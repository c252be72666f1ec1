#include "access_keys.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace rz {

Access_keys::Access_keys(QWidget* window) : QObject(window), window_(window) {}

void Access_keys::clear() {
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
}

QChar Access_keys::Letter(const QString& marked) {
    for (qsizetype i = 0; i + 1 < marked.size(); ++i) {
        if (marked[i] != QLatin1Char('&')) continue;
        if (marked[i + 1] != QLatin1Char('&')) return marked[i + 1].toUpper();
        ++i; // "&&" is an ampersand of the caption
    }
    return {};
}

void Access_keys::add(QObject* control, const QString& caption, const QString& marked) {
    const QChar letter = Letter(marked);
    if (letter.isNull() || !control) return;
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + letter), window_);
    shortcut->setContext(Qt::WindowShortcut);
    QPointer<QObject> target = control;
    connect(shortcut, &QShortcut::activated, this, [this, target, caption] {
        if (target) activate(target.data(), caption);
    });
    shortcuts_ << shortcut;
}

// Only what the user could reach with the mouse now: shown, enabled, with this caption.
void Access_keys::activate(QObject* control, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->isVisible() && button->isEnabled() && button->text() == caption)
            button->animateClick();
        return;
    }
    auto* menu = qobject_cast<QMenu*>(control);
    auto* main_window = qobject_cast<QMainWindow*>(window_);
    if (!menu || !main_window || !menu->menuAction()->isEnabled()) return;
    main_window->menuBar()->setActiveAction(menu->menuAction());
}

} // namespace rz
