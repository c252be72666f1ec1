#pragma once
// Paints a cell as one line of plain text, with the row's background and selection, and
// nothing else: no icon, no check box, no text layout. The traffic view repaints dozens of
// rows several times a second while the line runs, and the full item painting costs several
// times this for the same picture.

#include <QStyledItemDelegate>

namespace rz {

class Plain_text_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace rz
