#pragma once
// Passes made on the exchange thread, counted where the program sees them: in the batches
// posted to the main thread's event loop. A pass whose cells did not change sends none, so
// each batch carries the count of passes made by then.

#include <QCoreApplication>

class QEventLoop;

namespace rz::bench {

// A QObject so that batches still on their way when it goes are dropped with it, and never
// counted by the next measurement.
class Pass_waiter : public QObject {
public:
    // Exchange thread, after a pass that published a batch: the batch travels to the main
    // thread as the window's would, with the count of passes made.
    template <class Batch> void batch_posted(int passes_so_far, Batch batch) {
        QMetaObject::invokeMethod(
            this, [this, passes_so_far, batch = std::move(batch)] { arrived(passes_so_far); },
            Qt::QueuedConnection);
    }
    // Main thread: serves events until the batch of a pass at least `passes` after the last
    // one seen; the count of passes made by then.
    int run_passes(int passes);

private:
    void arrived(int passes_so_far);

    QEventLoop* waiting_ = nullptr;
    int wanted_ = 0;
    int done_ = 0;
};

} // namespace rz::bench
