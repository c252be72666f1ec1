#pragma once
// A text field with a typing limit. The limit stops what the user types, not what the
// program shows: the instrument's texts are padded (" 2" in a one-figure field, "  0.0" in
// a four-character one), and QLineEdit would cut them to its maximum length. So the
// maximum length follows the text shown while it is longer than the limit, and falls back
// to the limit as the user shortens it.

#include <QLineEdit>

namespace rz {

class Entry_field : public QLineEdit {
    Q_OBJECT
public:
    Entry_field(int typing_limit, QWidget* parent = nullptr);

    int typing_limit() const { return typing_limit_; }
    // Shows a text of any length; use it instead of setText.
    void show_text(const QString& text);

private:
    void fit_limit();

    int typing_limit_;
};

} // namespace rz
