#include "widgets/plain_text_delegate.h"

#include <QPainter>

namespace rz {

void Plain_text_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int flags = (alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft)) |
                      Qt::AlignVCenter | Qt::TextSingleLine;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The text stops at the cell's edge; a frame longer than its column is read in full in
    // the saved file, or by widening the column.
    const QRect text_rect = option.rect.adjusted(3, 0, -3, 0);
    painter->setClipRect(text_rect);
    painter->drawText(text_rect, flags, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace rz
