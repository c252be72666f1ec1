#pragma once
// Test helper: the setup window opened, shown in setup mode and active, so that its fields
// take the focus and the keys; its controls by name; fields and lists set by edits.

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "setup/ui/entry_field.h"
#include "setup/ui/form1.h"

namespace rz::test {

inline constexpr int Address = 15;

inline std::unique_ptr<Form1> Open_form1(Language language = Language::Italian) {
    auto window = std::make_unique<Form1>();
    window->load(language, Address);
    window->show_setup_mode(true, false);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("the setup window did not activate");
    return window;
}

template <class W = QWidget> W* Get(const Form1& window, const QString& name) {
    W* control = window.control<W>(name.toUtf8().constData());
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
}

// The tab holding the control shown, so that it can take the focus.
inline void Bring_into_view(Form1& window, QWidget* control) {
    QTabWidget* tabs = window.SSTab1();
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->widget(tab)->isAncestorOf(control)) tabs->setCurrentIndex(tab);
}

// "Capac=   1000;ModSer=5": texts as the program sets them (past the typing limit if
// need be), list indexes.
inline void Set_controls(Form1& window, const QString& edits) {
    for (const QString& edit : edits.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = edit.indexOf('=');
        QWidget* control = Get(window, edit.left(eq));
        if (auto* entry = qobject_cast<Entry_field*>(control))
            entry->show_text(edit.mid(eq + 1));
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            field->setText(edit.mid(eq + 1));
        else
            qobject_cast<QComboBox*>(control)->setCurrentIndex(edit.mid(eq + 1).toInt());
    }
}

} // namespace rz::test
