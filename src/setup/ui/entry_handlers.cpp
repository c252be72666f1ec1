#include "entry_handlers.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace rz {

namespace {

// Read-only, but selected on focus all the same so that they can be copied at once.
constexpr const char* Selecting_indicators[] = {"Ingresso1", "Ingresso2"};

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a key types, as the key classes count it: backspace and printable characters.
// Delete, the arrows, Tab, Enter and shortcuts such as Ctrl+C type nothing, whatever text
// the platform attaches to them. Ctrl+Alt is AltGr on some keyboards, which does type.
std::optional<QString> Typed(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace) return QString(QChar(8));
    const Qt::KeyboardModifiers held = key.modifiers();
    const bool alt_gr = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier);
    if (held & (Qt::ControlModifier | Qt::MetaModifier) && !alt_gr) return std::nullopt;
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
    return text;
}

// What the keys of a text enter into a field of the class; none when one is refused.
std::optional<QString> Entered(Key_class keys, const QString& text) {
    QString entered;
    for (QChar c : text) {
        const std::optional<char32_t> key = Key_entered(keys, c.unicode());
        if (!key) return std::nullopt;
        entered += QChar(static_cast<char16_t>(*key));
    }
    return entered;
}

// The characters a field's keys take, each as its key enters it.
QString Keep_accepted(Key_class keys, const QString& text) {
    QString kept;
    for (QChar c : text)
        if (const std::optional<char32_t> key = Key_entered(keys, c.unicode()))
            kept += QChar(static_cast<char16_t>(*key));
    return kept;
}

bool Holds_separator(const QString& text) {
    for (QChar c : text)
        if (Is_separator(c.unicode())) return true;
    return false;
}

} // namespace

bool Stays_in_window(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

Entry_handlers::Entry_handlers(QWidget* window, Weight_scaling weight_scaling)
    : QObject(window), window_(window), weight_scaling_(std::move(weight_scaling)) {
    for (const Entry_rule& rule : All_entry_rules())
        window->findChild<QLineEdit*>(Q(rule.field))->installEventFilter(this);
    for (const char* name : Selecting_indicators)
        window->findChild<QLineEdit*>(QString::fromUtf8(name))->installEventFilter(this);
}

bool Entry_handlers::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    const Entry_rule* rule = Entry_rule_of(field->objectName().toStdString());
    switch (event->type()) {
    case QEvent::FocusIn:
        gained_focus(field, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) clicked(field);
        // The middle button pastes the selection where the platform has one.
        if (rule && mouse->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection() && !field->isReadOnly()) {
            paste(field, *rule, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        return false;
    }
    default:
        break;
    }
    if (!rule) return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        lost_focus(field, *rule, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::KeyPress:
        return key_typed(field, *rule, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        // Characters from an input method or on-screen keyboard are typed too.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty())
            input->setCommitString(Keep_accepted(rule->keys, input->commitString()),
                                   input->replacementStart(), input->replacementLength());
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return refuse_drop(field, *rule, *static_cast<QDropEvent*>(event));
    case QEvent::ContextMenu:
        context_menu(field, *rule, *static_cast<QContextMenuEvent*>(event));
        return true;
    default:
        return false;
    }
}

// The focus that comes with the window's activation is a new entry when the field did not
// lose it to another window: the window opening on the field must let the first key
// replace its value, as on any other field.
void Entry_handlers::gained_focus(QLineEdit* field, Qt::FocusReason reason) {
    const bool resumed = left_for_a_while_ == field;
    left_for_a_while_ = nullptr;
    if (Stays_in_window(reason) && resumed) return;
    const Entry_rule* rule = Entry_rule_of(field->objectName().toStdString());
    if ((rule && !rule->select_all) || (held_ && held_ != field)) return;
    if (reason == Qt::MouseFocusReason)
        clicked_into_ = field;
    else
        field->selectAll();
}

// A drag that selected some of the text keeps its selection.
void Entry_handlers::clicked(QLineEdit* field) {
    if (clicked_into_ != field) return;
    clicked_into_ = nullptr;
    if (!field->hasSelectedText()) field->selectAll();
}

void Entry_handlers::lost_focus(QLineEdit* field, const Entry_rule& rule, Qt::FocusReason reason) {
    if (Stays_in_window(reason)) {
        left_for_a_while_ = field;
        return;
    }
    if (held_ && held_ != field) return;
    const auto text = [this](std::string_view name) { return text_of(name); };
    const Entry_fault fault = Leave_fault(rule, text, weight_scaling_());
    if (fault == Entry_fault::None) {
        if (held_ == field) emit entry_mended();
        held_ = nullptr;
        const QString left_with =
            QString::fromStdString(Text_on_leaving(rule, field->text().toStdString()));
        if (left_with != field->text()) field->setText(left_with);
        return;
    }
    held_ = field;
    emit entry_refused(fault, field->objectName(), field->text());
    // Taking the focus back while Qt is still handing it over would leave it torn
    // between the two widgets; once the hand-over is done it comes back cleanly.
    QTimer::singleShot(0, field, [this, field] { give_focus_back(field); });
}

void Entry_handlers::give_focus_back(QLineEdit* field) {
    if (held_ != field) return;
    // A change of tab hid it, or the program locked it: it is checked when next left.
    if (!field->isVisible() || !field->isEnabled()) {
        held_ = nullptr;
        return;
    }
    field->setFocus(Qt::OtherFocusReason);
}

bool Entry_handlers::key_typed(QLineEdit* field, const Entry_rule& rule, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        if (!field->isReadOnly())
            paste(field, rule, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return true;
    }
    const std::optional<QString> typed = Typed(key);
    return typed && typed_text(field, rule, *typed);
}

// True when the key is taken here rather than by the field: refused, or entering another
// character than its own (the comma's point).
bool Entry_handlers::typed_text(QLineEdit* field, const Entry_rule& rule, const QString& typed) {
    const std::optional<QString> entered = Entered(rule.keys, typed);
    if (!entered) {
        if (Holds_separator(typed))
            emit entry_refused(Entry_fault::Whole_numbers_only, field->objectName(), field->text());
        return true;
    }
    if (*entered == typed) return false;
    if (!field->isReadOnly()) field->insert(*entered);
    return true;
}

void Entry_handlers::paste(QLineEdit* field, const Entry_rule& rule, const QString& text) {
    if (const std::optional<QString> accepted = insertable(field, rule, text))
        field->insert(*accepted);
    else if (rule.keys != Key_class::Decimal && Holds_separator(text))
        emit entry_refused(Entry_fault::Whole_numbers_only, field->objectName(), field->text());
}

// The text goes in whole or not at all: also when it would not fit, where the field
// would otherwise keep only its first figures.
std::optional<QString> Entry_handlers::insertable(const QLineEdit* field, const Entry_rule& rule,
                                                  const QString& text) const {
    const std::optional<std::string> accepted = Pasted_text(rule.keys, text.toStdString());
    if (!accepted) return std::nullopt;
    const QString inserted = QString::fromStdString(*accepted);
    const qsizetype length = field->text().size() - field->selectedText().size() + inserted.size();
    if (length > field->maxLength()) return std::nullopt;
    return inserted;
}

bool Entry_handlers::refuse_drop(QLineEdit* field, const Entry_rule& rule, QDropEvent& drop) {
    // Moving text inside the field brings nothing new.
    if (drop.source() == field) return false;
    const QString text = drop.mimeData()->text();
    const std::optional<QString> accepted = insertable(field, rule, text);
    if (accepted && *accepted == text) return false;
    drop.ignore();
    return true;
}

// The field's own menu, with its Paste held to the same rule as Ctrl+V and greyed when
// the clipboard holds nothing the field takes.
void Entry_handlers::context_menu(QLineEdit* field, const Entry_rule& rule,
                                  const QContextMenuEvent& event) {
    QMenu* menu = field->createStandardContextMenu();
    const QString paste_text = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(paste_text)) continue;
        // Qt connects its menu by name; by member pointer should that ever change.
        if (!disconnect(action, SIGNAL(triggered()), field, SLOT(paste())) &&
            !disconnect(action, &QAction::triggered, field, &QLineEdit::paste)) {
            action->setEnabled(false);
            continue;
        }
        const QString clipboard = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        action->setEnabled(action->isEnabled() && insertable(field, rule, clipboard));
        connect(action, &QAction::triggered, field, [this, field, &rule] {
            paste(field, rule, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

std::string Entry_handlers::text_of(std::string_view field) const {
    return window_->findChild<QLineEdit*>(Q(field))->text().toStdString();
}

} // namespace rz
