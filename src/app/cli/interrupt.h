#pragma once
// Ctrl-C or SIGTERM while a job runs: the job stops at its next request and says what it had
// done, instead of the process dying in the middle of a group's write. The signal only writes
// a byte into a pipe; the main thread's event loop hears it.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace rz {

class Interrupt_watch : public QObject {
    Q_OBJECT
public:
    // `stop` runs in the main thread at the first SIGINT or SIGTERM while this lives; a
    // second one ends the process as it would have ended without the watch.
    explicit Interrupt_watch(std::function<void()> stop);
    ~Interrupt_watch() override;

private:
    std::function<void()> stop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace rz
