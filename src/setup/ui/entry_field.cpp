#include "entry_field.h"

#include <algorithm>

namespace rz {

Entry_field::Entry_field(int typing_limit, QWidget* parent)
    : QLineEdit(parent), typing_limit_(typing_limit) {
    setMaxLength(typing_limit_);
    connect(this, &QLineEdit::textEdited, this, &Entry_field::fit_limit);
}

void Entry_field::show_text(const QString& text) {
    setMaxLength(std::max<int>(typing_limit_, static_cast<int>(text.size())));
    setText(text);
}

// Never below the text's own length, which would cut it. QLineEdit sets its text again
// on a new maximum, which puts the cursor at the end: the user typing in the middle of a
// padded text would see the next key land elsewhere.
void Entry_field::fit_limit() {
    const int limit = std::max<int>(typing_limit_, static_cast<int>(text().size()));
    if (limit == maxLength()) return;
    const int cursor = cursorPosition();
    setMaxLength(limit);
    setCursorPosition(cursor);
}

} // namespace rz
