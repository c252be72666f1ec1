#include "app/cli/interrupt.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace rz {

namespace {

int Pipe[2] = {-1, -1};
volatile std::sig_atomic_t Heard_signal = 0;

void Heard(int number) {
    // Once asked, the next one ends the process as usual.
    std::signal(number, SIG_DFL);
    Heard_signal = number;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
}

} // namespace

void Catch_interrupts() {
    if (Pipe[0] < 0 && pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    std::signal(SIGINT, Heard);
    std::signal(SIGTERM, Heard);
}

int Interrupting_signal() {
    return Heard_signal;
}

Interrupt_watch::Interrupt_watch(std::function<void()> stop) : stop_(std::move(stop)) {
    if (Pipe[0] < 0) return;
    auto notifier = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (read(Pipe[0], &byte, 1) > 0) {
        }
        if (stop_) stop_();
    });
    notifier_ = std::move(notifier);
    // Asked before the job began (while the settings were read): it stops as soon as it starts.
    if (Heard_signal != 0 && stop_) QMetaObject::invokeMethod(this, stop_, Qt::QueuedConnection);
}

Interrupt_watch::~Interrupt_watch() = default;

} // namespace rz
