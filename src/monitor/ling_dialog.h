#pragma once
// Dialog Ling: chooses the language, Italian (0) or English (1).

#include "monitor/choice_dialog.h"

namespace rz {

class Ling : public Choice_dialog {
    Q_OBJECT
public:
    // Speaks English and selects Option2 when Language_flag is 1; any other value means
    // Italian and Option1.
    explicit Ling(int Language_flag, QWidget* parent = nullptr);

    // 0 for Option1 (Italian), 1 for Option2 (English).
    int language_flag() const { return chosen() - 1; }
};

} // namespace rz
