#pragma once
// The entry rules at work on the setup window's fields, one set of handlers for all of
// them, each reading its field's row: the whole text selected when the field gains the
// focus, keys outside the field's class swallowed, pasted and dropped text held to the
// same class, and the focus sent back to a field left with a value out of range.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/entry_rules.h"

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace rz {

// Leaving for another window or opening a menu over a field is not leaving the field.
bool Stays_in_window(Qt::FocusReason reason);

class Entry_handlers : public QObject {
    Q_OBJECT
public:
    // The instrument's decimals when they are known, for the weights typed.
    using Weight_decimals = std::function<std::optional<int>()>;

    // Installs itself on every field of the entry rules and on the input indicators.
    Entry_handlers(QWidget* window, Weight_decimals weight_decimals);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gained_focus(QLineEdit* field, Qt::FocusReason reason);
    void clicked(QLineEdit* field);
    void lost_focus(QLineEdit* field, const Entry_rule& rule, Qt::FocusReason reason);
    void give_focus_back(QLineEdit* field);
    bool key_typed(QLineEdit* field, const Entry_rule& rule, const QKeyEvent& key);
    void paste(QLineEdit* field, const Entry_rule& rule, const QString& text);
    bool refuse_drop(QLineEdit* field, const Entry_rule& rule, QDropEvent& drop);
    void context_menu(QLineEdit* field, const Entry_rule& rule, const QContextMenuEvent& event);
    std::optional<QString> insertable(const QLineEdit* field, const Entry_rule& rule,
                                      const QString& text) const;
    std::string text_of(std::string_view field) const;

    QWidget* window_;
    Weight_decimals weight_decimals_;
    // The field left out of range that holds the focus until its value fits. Other fields
    // take the focus only in passing meanwhile: they neither check nor select, so two
    // failing fields do not pull the focus from each other in turn.
    QPointer<QLineEdit> held_;
    // Focus came with a mouse press, which places the cursor after the focus arrives:
    // the text is selected when the button is released instead.
    QPointer<QLineEdit> clicked_into_;
};

} // namespace rz
