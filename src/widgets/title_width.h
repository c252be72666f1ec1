#pragma once
// A small dialog whose window title would be cut by its frame ("Back u…ations"): made at
// least as wide as the title, with room beside it for the frame's icon and buttons.

class QWidget;

namespace rz {

// Call after the title is set.
void Fit_width_to_title(QWidget& dialog);

} // namespace rz
