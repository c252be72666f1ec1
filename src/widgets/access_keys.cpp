#include "access_keys.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOption>
#include <QTimer>
#include <QVariantMap>

namespace rz {

namespace {

// The marked forms of a widget's captions, caption to marked form.
constexpr const char* Marks_property = "rz_access_marks";

// Draws a caption with its access letter underlined while its text stays the caption's own:
// the marked form is put into the style option only for the drawing.
class Marking_style : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const QString marked = Marked(element, option, widget);
        if (marked.isEmpty()) return QProxyStyle::drawControl(element, option, painter, widget);
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton copy(*button);
            copy.text = marked;
            return QProxyStyle::drawControl(element, &copy, painter, widget);
        }
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        QStyleOptionMenuItem copy(*item);
        copy.text = marked;
        QProxyStyle::drawControl(element, &copy, painter, widget);
    }

private:
    // The marked form the widget holds for the caption being drawn; empty for any other.
    static QString Marked(ControlElement element, const QStyleOption* option,
                          const QWidget* widget) {
        if (!widget) return {};
        const QVariantMap marks = widget->property(Marks_property).toMap();
        if (element == CE_PushButtonLabel)
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
                return marks.value(button->text).toString();
        if (element == CE_MenuBarItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
                return marks.value(item->text).toString();
        return {};
    }
};

} // namespace

Access_keys::Access_keys(QWidget* window) : QObject(window), window_(window) {}

QStyle* Access_keys::style() {
    // One for the program; its base follows the application's style.
    static Marking_style* shared = new Marking_style;
    return shared;
}

void Access_keys::mark(QWidget* widget, const QString& caption, const QString& marked) {
    QVariantMap marks = widget->property(Marks_property).toMap();
    marks.insert(caption, marked);
    widget->setProperty(Marks_property, marks);
    if (widget->style() != style()) widget->setStyle(style());
    widget->update();
}

bool Access_keys::Usable(const QAbstractButton* button, const QString& caption) {
    return button->isVisible() && button->isEnabled() && button->text() == caption;
}

// As a click would: a button that takes the focus on a click takes it first, so that the
// field being left makes its checks; a field that keeps the focus takes the press back, as
// it takes back a mouse press. Once the field's own handling is done, a beat later, the
// button is pressed if it still holds the focus.
void Access_keys::Press(QAbstractButton* button, const QString& caption) {
    if (!(button->focusPolicy() & Qt::ClickFocus) || button->hasFocus()) {
        button->animateClick();
        return;
    }
    button->setFocus(Qt::ShortcutFocusReason);
    QTimer::singleShot(0, button, [button, caption] {
        if (button->hasFocus() && Usable(button, caption)) button->animateClick();
    });
}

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
    if (auto* button = qobject_cast<QAbstractButton*>(control)) mark(button, caption, marked);
    if (qobject_cast<QMenu*>(control))
        if (auto* main_window = qobject_cast<QMainWindow*>(window_))
            mark(main_window->menuBar(), caption, marked);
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
        if (Usable(button, caption)) Press(button, caption);
        return;
    }
    auto* menu = qobject_cast<QMenu*>(control);
    auto* main_window = qobject_cast<QMainWindow*>(window_);
    if (!menu || !main_window || !menu->menuAction()->isEnabled()) return;
    main_window->menuBar()->setActiveAction(menu->menuAction());
}

} // namespace rz
