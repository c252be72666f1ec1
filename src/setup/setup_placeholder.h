#pragma once
// Stands in for the setup window until it is built: it takes the port over from the monitor
// exactly as the setup window will (its own link on its own exchange thread, opened when it
// loads, closed when it goes), shows which instrument was asked for and its status, and goes
// back.

#include <QDialog>
#include <memory>

#include "core/shared_state.h"

class QLabel;

namespace rz {

class Exchange_thread;
class Serial_link;
class Status_probe;

class Setup_placeholder : public QDialog {
    Q_OBJECT
public:
    Setup_placeholder(Shared_state& state, const QString& folder, QWidget* parent = nullptr);
    ~Setup_placeholder() override;

private:
    QLabel* status_ = nullptr;
    std::unique_ptr<Serial_link> link_;
    std::unique_ptr<Status_probe> probe_;
    std::unique_ptr<Exchange_thread> thread_;
};

} // namespace rz
