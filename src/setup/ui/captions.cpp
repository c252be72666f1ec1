/*
 * Puts the catalogue's texts on the setup window's controls. Apply_captions walks every text row,
 * keeps the keys of the form "Form1.<name>" that name a single control, and sets that control's
 * text by its Qt type. Apply_control_names then gives accessible names: first every captioned
 * button and every menu from its own caption, then the fields and buttons listed in the
 * control_names tables, built from catalogue texts. Button names are read back from the buttons'
 * captions, so Apply_captions must run first.
 */
#include "captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "core/texts.h"
#include "setup/ui/control_names.h"
#include "setup/ui/parameter_codes.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// The prefix of every key of this window; Form1_text adds it and Captioned_control strips it.
constexpr std::string_view Prefix = "Form1.";

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The setter is chosen by the control's Qt type; a control of any other type, such as a combo box
// or a line edit, is left unchanged without notice.
void Set_caption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    }
}

// Joins heading, caption and code with single spaces; an empty heading or a code of -1 is left
// out. For NeLor1 this gives the text of Label29, then that of Label25, then Parameter_code(13).
QString Field_accessible_name(const Field_name& row, Language language) {
    QStringList parts;
    if (!row.heading.empty()) parts << Form1_text(row.heading, language).trimmed();
    parts << Form1_text(row.caption, language).trimmed();
    if (row.code >= 0) parts << Q(Parameter_code(row.code));
    return parts.join(QLatin1Char(' '));
}

// The context captions are joined with ", ", and an empty second slot is skipped. A step button
// gets "<context> -20"; any other gets its current caption with the context in brackets, which is
// why captions must already be set.
QString Button_accessible_name(const Button_name& row, const QAbstractButton* button,
                               Language language) {
    QStringList context;
    for (std::string_view key : row.context)
        if (!key.empty()) context << Form1_text(key, language).trimmed();
    const QString what = context.join(QStringLiteral(", "));
    if (!row.step.empty()) return what + QLatin1Char(' ') + Q(row.step);
    return button->text().trimmed() + QStringLiteral(" (") + what + QLatin1Char(')');
}

// Searches all descendants by object name and gives null when there is none.
template <class W> W* Find(QWidget* window, std::string_view name) {
    return window->findChild<W*>(Q(name));
}

} // namespace

// For example, "Label3" looks up "Form1.Label3" in the chosen language.
QString Form1_text(std::string_view name, Language language) {
    return Ui_text(std::string(Prefix) + std::string(name), language);
}

// Keys without the prefix, the "title" key, and any name that still holds a dot give an empty
// view, which Apply_captions takes as "skip".
std::string_view Captioned_control(std::string_view key) {
    if (!key.starts_with(Prefix)) return {};
    const std::string_view name = key.substr(Prefix.size());
    if (name == "title" || name.find('.') != std::string_view::npos) return {};
    return name;
}

// The text comes straight from the row's english column for English and from its italian column
// for any other language. A row whose control is not in the window is skipped.
void Apply_captions(QWidget* window, Language language) {
    for (const Text_row& row : Text_rows()) {
        const std::string_view name = Captioned_control(row.key);
        if (name.empty()) continue;
        if (QObject* control = window->findChild<QObject*>(Q(name)))
            Set_caption(control, Q(language == Language::English ? row.english : row.italian));
    }
}

// The generic names are set first, so the table rows below overwrite them for the buttons they
// list.
void Apply_control_names(QWidget* window, Language language) {
    // Buttons without a caption are Qt's own (the tab bar's scroll arrows) and named by it.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) button->setAccessibleName(button->text().trimmed());
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setAccessibleName(menu->title());

    for (const Field_name& row : Field_names()) {
        QWidget* field = Find<QWidget>(window, row.field);
        if (!field) continue;
        field->setAccessibleName(Field_accessible_name(row, language));
        // A label gets a buddy only if it has none yet. A caption shared by two fields, such as
        // Label25 for NeLor1 and NeLor2, therefore points at the first field listed.
        if (auto* label = Find<QLabel>(window, row.caption); label && !label->buddy())
            label->setBuddy(field);
    }
    for (const Button_name& row : Button_names())
        if (auto* button = Find<QAbstractButton>(window, row.button))
            button->setAccessibleName(Button_accessible_name(row, button, language));
}

} // namespace rz
