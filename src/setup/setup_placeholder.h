#pragma once
// Stands in for the setup window until it is built: it takes the port over from the monitor
// exactly as the setup window will (its own link, opened when it loads, closed when it goes),
// shows which instrument was asked for and its status, and goes back.

#include <QDialog>

#include "core/shared_state.h"

namespace rz {

class Setup_placeholder : public QDialog {
    Q_OBJECT
public:
    Setup_placeholder(Shared_state& state, const QString& folder, QWidget* parent = nullptr);
};

} // namespace rz
