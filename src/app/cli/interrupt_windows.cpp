// On Windows, Ctrl-C and Ctrl-Break reach a console program as console events, through a
// handler the console calls on a thread of its own. The handler notes the event and sets an
// event object, which the main thread's event loop waits on.
#include "app/cli/interrupt.h"

#include <QMetaObject>
#include <QWinEventNotifier>
#include <atomic>
#include <csignal>

#include <windows.h>

namespace rz {

namespace {

HANDLE Heard_event = nullptr;
std::atomic<int> Heard_signal{0};

// Told as the signals a shell knows them by: Ctrl-C is SIGINT (status 130), Ctrl-Break SIGBREAK.
BOOL WINAPI Heard(DWORD event) {
    const int number = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : 0;
    // Closing the console, logging off: the process ends as it would have. So does a second
    // Ctrl-C, once the first was noted.
    if (number == 0 || Heard_signal.load() != 0) return FALSE;
    Heard_signal = number;
    SetEvent(Heard_event);
    return TRUE;
}

} // namespace

void Catch_interrupts() {
    if (!Heard_event) Heard_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (Heard_event) SetConsoleCtrlHandler(Heard, TRUE);
}

int Interrupting_signal() {
    return Heard_signal.load();
}

Interrupt_watch::Interrupt_watch(std::function<void()> stop) : stop_(std::move(stop)) {
    if (!Heard_event) return;
    auto notifier = std::make_unique<QWinEventNotifier>(Heard_event);
    connect(notifier.get(), &QWinEventNotifier::activated, this, [this] {
        ResetEvent(Heard_event);
        if (stop_) stop_();
    });
    notifier_ = std::move(notifier);
    // Asked before the job began (while the settings were read): it stops as soon as it starts.
    if (Heard_signal.load() != 0 && stop_)
        QMetaObject::invokeMethod(this, stop_, Qt::QueuedConnection);
}

Interrupt_watch::~Interrupt_watch() = default;

} // namespace rz
