#pragma once
// Ctrl-C or SIGTERM: the job stops at its next request and says what it had done, instead of
// the process dying in the middle of a group's write, and the program then ends with the
// status a shell gives a program the signal ended (130 for Ctrl-C), so a script still sees
// that the work was cut short. The signal only notes itself and writes a byte into a pipe; the
// main thread's event loop hears it.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace rz {

// From now on the first SIGINT or SIGTERM is noted instead of ending the process; a second one
// ends it as it would have ended without this.
void Catch_interrupts();
// The signal that asked the program to stop; 0 while none came.
int Interrupting_signal();

class Interrupt_watch : public QObject {
    Q_OBJECT
public:
    // `stop` runs in the main thread at the first SIGINT or SIGTERM caught, also one caught
    // before the watch began, while this lives.
    explicit Interrupt_watch(std::function<void()> stop);
    ~Interrupt_watch() override;

private:
    std::function<void()> stop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace rz
