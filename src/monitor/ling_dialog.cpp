#include "ling_dialog.h"

namespace rz {

Ling::Ling(int Language_flag, QWidget* parent)
    : Choice_dialog("Ling", 2, Language_flag == 1, parent) {
    choose(Language_flag == 1 ? 2 : 1);
}

} // namespace rz
