/*
 * Blocks the main thread in a local event loop until a queued batch reports enough passes, then
 * quits it.
 */
#include "pass_waiter.h"

#include <QEventLoop>

namespace rz::bench {

void Pass_waiter::arrived(int passes_so_far) {
    if (waiting_ && passes_so_far >= wanted_) {
        done_ = passes_so_far;
        waiting_->quit();
    }
}

int Pass_waiter::run_passes(int passes) {
    QEventLoop event_loop;
    waiting_ = &event_loop;
    wanted_ = done_ + passes;
    event_loop.exec();
    waiting_ = nullptr;
    return done_;
}

} // namespace rz::bench
