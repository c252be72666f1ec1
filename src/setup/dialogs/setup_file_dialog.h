#pragma once
// The setup window's file dialog `CMDialog1`, for opening and for saving setup files.

#include <QString>

#include "core/language.h"

class QWidget;

namespace rz {

// The full name chosen, empty on cancel. Opening takes only an existing file. Saving starts
// from `initial`, adds ".stp" to a name typed without an extension and asks before it
// replaces a file.
QString Choose_open_setup_file(QWidget* parent, Language language);
QString Choose_save_setup_file(QWidget* parent, Language language, const QString& initial);

} // namespace rz
