#pragma once
// A device path that does not exist, of this test process alone. The serial port takes a lock
// file named after the path before it opens it: two test processes trying one shared missing
// path at the same moment would see each other's lock ("Permission error while locking the
// device") instead of a missing device.

#include <QCoreApplication>
#include <QString>

namespace rz::test {

inline QString Missing_device() {
    return QStringLiteral("/nonexistent/tty-%1").arg(QCoreApplication::applicationPid());
}

} // namespace rz::test
