#include "serial_link.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLine)

namespace rz {

Serial_link::Serial_link() = default;

Serial_link::~Serial_link() {
    close();
}

bool Serial_link::is_open() const {
    return port_.is_open();
}

Port_link::Open_result Serial_link::open(const QString& device) {
    close();
    begin_open(device);
    if (!port_.open(device)) {
        set_problem(port_.problem(), port_.error_text());
        // Tried again every second while the port is away: the thread reports it once.
        qCDebug(lcLine) << "cannot open" << device << ":" << error_text();
        return problem() == Port_problem::Not_found ? Open_result::Wrong_port : Open_result::Failed;
    }
    qCInfo(lcLine) << "opened" << device;
    return Open_result::Opened;
}

void Serial_link::close() {
    forget_wait();
    port_.close();
}

} // namespace rz
