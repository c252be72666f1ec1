#pragma once
// The report's captions and values read from the setup window as it shows them now, and
// today's date in the system's short format.

#include <QString>
#include <string>

#include "core/language.h"
#include "report/report_composer.h"

class QWidget;

namespace rz {

// Captions: a QLabel's text, a frame's title, "SSTab1.<n>" the text of tab n of SSTab1.
// Values: a text field's text, a list's selected entry (empty with none selected). A name
// the window lacks reads as empty. The window must outlive the source.
Report_source Window_report_source(const QWidget* form1, Language language,
                                   const std::string& notes);

QString Short_date_today();

} // namespace rz
