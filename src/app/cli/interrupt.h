#pragma once
// Ctrl-C or SIGTERM: the job stops at its next request and says what it had done, instead of
// the process dying in the middle of a group's write, and the program then ends with the
// status a shell gives a program the signal ended (130 for Ctrl-C), so a script still sees
// that the work was cut short. The signal only notes itself and wakes the main thread's event
// loop, which hears it: through a pipe on Unix (interrupt_posix.cpp), through an event from
// the console's handler on Windows, where Ctrl-C and Ctrl-Break come as console events
// (interrupt_windows.cpp).

#include <QObject>
#include <functional>
#include <memory>

namespace rz {

// From now on the first SIGINT or SIGTERM (on Windows: Ctrl-C or Ctrl-Break) is noted instead
// of ending the process; a second one ends it as it would have ended without this.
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
    // What wakes the event loop: the pipe's notifier, or the event's.
    std::unique_ptr<QObject> notifier_;
};

} // namespace rz
