#pragma once
// The entry rules at work on the setup window's fields, one set of handlers for all of
// them, each reading its field's row: the whole text selected when the field gains the
// focus, keys outside the field's class swallowed (a comma entering a decimal field's
// point), pasted and dropped text held to the same class, and the focus sent back to a field
// left with a value out of range. Each refusal that the user could miss is reported, so that
// the window can say why.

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
    // The instrument's division when it is known, for the weights typed.
    using Weight_scaling = std::function<std::optional<Scaling>()>;

    // Installs itself on every field of the entry rules and on the input indicators.
    Entry_handlers(QWidget* window, Weight_scaling weight_scaling);

signals:
    // The field keeps the focus, or refused a separator typed into it: `field` is its name,
    // `text` what it holds.
    void entry_refused(rz::Entry_fault fault, const QString& field, const QString& text);
    // The field that kept the focus was left with a value it takes: its refusal is over.
    void entry_mended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typed_text(QLineEdit* field, const Entry_rule& rule, const QString& typed);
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
    Weight_scaling weight_scaling_;
    // The field left out of range that holds the focus until its value fits. Other fields
    // take the focus only in passing meanwhile: they neither check nor select, so two
    // failing fields do not pull the focus from each other in turn.
    QPointer<QLineEdit> held_;
    // Focus came with a mouse press, which places the cursor after the focus arrives:
    // the text is selected when the button is released instead.
    QPointer<QLineEdit> clicked_into_;
    // The field that lost the focus to another window or a menu, in the middle of an edit:
    // the focus coming back to it is no new entry.
    QPointer<QLineEdit> left_for_a_while_;
};

} // namespace rz
