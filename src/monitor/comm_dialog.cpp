#include "comm_dialog.h"

namespace rz {

Comm::Comm(int Com_number, bool english, QWidget* parent)
    : Choice_dialog("Comm", 6, english, parent) {
    choose(Com_number);
}

} // namespace rz
