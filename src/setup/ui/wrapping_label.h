#pragma once
// A caption that wraps at a width measured in average characters of its own font, and
// asks for the height its wrapped lines need at that width. The main window does not pass
// height-for-width down to its central widget, so the height has to be in the size hint or
// a long caption is cut off at the bottom.

#include <QLabel>

namespace rz {

class Wrapping_label : public QLabel {
    Q_OBJECT
public:
    Wrapping_label(int wrap_chars, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int wrap_chars_;
};

} // namespace rz
