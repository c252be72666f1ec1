#pragma once
// The setup window's captions and accessible names in the chosen language, from the text
// catalogue: every row "Form1.<control>" gives the caption of the control of that name.

#include <QString>
#include <string_view>

#include "core/language.h"

class QWidget;

namespace rz {

// The catalogue text "Form1.<name>".
QString Form1_text(std::string_view name, Language language);

// Rows with a state or an index after the control's name ("Form1.Command1.setup",
// "Form1.SSTab1.3") are not captions of a control of their own and are left to the window.
void Apply_captions(QWidget* window, Language language);

// Fields, lists and buttons as the tables of control_names.h say; any other button and
// every menu is named by its caption. Call after Apply_captions.
void Apply_control_names(QWidget* window, Language language);

// "Form1.Label3" -> "Label3"; empty for a key that is not a single control's caption.
std::string_view Captioned_control(std::string_view key);

} // namespace rz
