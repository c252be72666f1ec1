#pragma once
// The fixed-pitch face for weights and other figures that must line up column by column.
// Needs only Qt Gui, so the setup window's weight box and the printed report can share it.

#include <QFont>

namespace rz {

// True when "i", "W", "0" and " " advance by the same width in the face the system
// resolves for font, which is what lines weights up.
bool Has_equal_advances(const QFont& font);

// "Courier New" when the face it resolves to has equal advances, else the system's fixed
// font, else "DejaVu Sans Mono"; at point_size, bold if asked. Needs a QGuiApplication.
QFont Fixed_pitch_font(int point_size, bool bold = false);

} // namespace rz
