#include "comm_dialog.h"

namespace rz {

Comm::Comm(int Com_number, Language language, QWidget* parent)
    : Choice_dialog("Comm", 6, language, parent) {
    choose(Com_number);
}

} // namespace rz
