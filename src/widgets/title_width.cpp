#include "title_width.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace rz {

namespace {

// The frame's icon and its three buttons take about this much beside the title on the
// desktops our users have; the title bar's own font is often bold.
constexpr int Frame_allowance = 160;

} // namespace

void Fit_width_to_title(QWidget& dialog) {
    QFont title_font = dialog.font();
    title_font.setBold(true);
    const int title = QFontMetrics(title_font).horizontalAdvance(dialog.windowTitle());
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), title + Frame_allowance));
}

} // namespace rz
