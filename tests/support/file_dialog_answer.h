#pragma once
// Test helper: a name typed into Qt's own file dialog and accepted as a user would. The dialog
// fills its name field by itself while it reads its folder (the initial name, the entry its
// completion picks), which can replace a name typed too early; so the name is typed again
// until it has stayed put for a few looks, and only then accepted.

#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace rz::test {

inline void Type_and_accept(QFileDialog* dialog, const QString& name, int steady = 0) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field) return dialog->reject();
    if (field->text() != name) {
        field->setText(name);
        steady = 0;
    } else if (++steady >= 3) {
        QMetaObject::invokeMethod(dialog, "accept");
        return;
    }
    QTimer::singleShot(30, dialog, [=] { Type_and_accept(dialog, name, steady); });
}

} // namespace rz::test
