/*
 * A word-wrapping plain-text label whose size hint, also its minimum, is its text width capped at
 * wrap_chars average characters, with the height heightForWidth gives.
 */
#include "wrapping_label.h"

#include <algorithm>

namespace rz {

Wrapping_label::Wrapping_label(int wrap_chars, QWidget* parent)
    : QLabel(parent), wrap_chars_(wrap_chars) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// A short caption keeps its one-line width; a long one takes the wrap width.
QSize Wrapping_label::sizeHint() const {
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin();
    const QFontMetrics fm = fontMetrics();
    const int one_line =
        fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft | Qt::TextWordWrap, text())
            .width() +
        1;
    // With wrap_chars 40 and an average width of 7 px, the cap is 280 px, so a 500 px caption
    // wraps at 280 plus margins.
    const int width = extra + std::min(one_line, fm.averageCharWidth() * wrap_chars_);
    return {width, heightForWidth(width)};
}

QSize Wrapping_label::minimumSizeHint() const {
    return sizeHint();
}

} // namespace rz
