/*
 * Speaks the flag's language and preselects option 2 for English, option 1 otherwise.
 */
#include "ling_dialog.h"

namespace rz {

Ling::Ling(int Language_flag, QWidget* parent)
    : Choice_dialog("Ling", 2, Language_of_flag(Language_flag), parent) {
    choose(Language_of_flag(Language_flag) == Language::English ? 2 : 1);
}

} // namespace rz
