#pragma once
// The OK and Cancel buttons both setup dialogs end with, right-aligned, OK the default.

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace rz {

struct Dialog_buttons {
    QPushButton* ok;
    QPushButton* cancel;
};

// Adds the row to `layout`, with the object names "OKButton" and "CancelButton" and the
// captions as accessible names.
Dialog_buttons Add_dialog_buttons(QBoxLayout* layout, const QString& ok, const QString& cancel);

} // namespace rz
