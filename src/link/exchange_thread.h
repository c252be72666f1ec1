#pragma once
// The one thread that talks on the line. It owns the port of the window that is up, runs that
// window's loop pass after pass with blocking waits, and keeps the line: when the port is gone
// it tries the same device again about once a second, sleeping in between. The window's
// thread never waits for the line; it only wakes this thread, asks it to stop, and hears back
// through queued signals.

#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "link/line_loop.h"
#include "link/port_link.h"

namespace rz {

class Exchange_thread : public QObject {
    Q_OBJECT
public:
    // The loop and the link must outlive the thread; the link is opened on `device`.
    Exchange_thread(Port_link& link, Line_loop& loop, QString device, QObject* parent = nullptr);
    // Stops and waits for the thread: at most the exchange in progress.
    ~Exchange_thread() override;

    void start();
    // Something to do may have come (a tick, a request): a sleeping thread looks again.
    void wake();
    // The pass in progress ends at its next step, the port is closed, then finished().
    void stop();
    bool is_running() const;

    // On the exchange thread: waits `ms` unless the thread is asked to stop; false when it was.
    bool pause(int ms);

    // On the exchange thread: runs `question` in the window's thread (a message box, a file
    // name) and waits for its answer, as a modal dialog held the loop. Nothing when the
    // window's side went away first. On the window's thread it would wait for itself: it
    // asserts, and answers nothing rather than hang.
    template <class T> std::optional<T> ask_window(std::function<T()> question);

signals:
    // Queued to the window's thread. `problem` is a Port_problem; `first` is true for the
    // failure of the very first open.
    void line_unavailable(int problem, QString reason, bool first);
    void line_available();
    // Queued to the window's thread: a pass ended in an exception, caught at the pass
    // boundary; passes go on. Told once, and again only for another failure.
    void pass_failed(QString what);
    void finished();

private:
    using Clock = std::chrono::steady_clock;

    void run();
    // The loop's start, line_opened and run_pass, each with any exception caught here: a
    // fault in one step of one pass must not end the program, nor the polling.
    void start_loop();
    void line_opened();
    Pass_outcome run_pass();
    void report_failure(const char* step, const QString& what);
    bool open_line(bool first);
    void report_unavailable(bool first);
    void serve_without_line();
    // Sleeps until woken, stopped, or the time given; returns at once when a wake is pending.
    void sleep_until(std::optional<Clock::time_point> until);
    bool stopping() const;

    Port_link& link_;
    Line_loop& loop_;
    const QString device_;
    std::unique_ptr<QThread> thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool woken_ = false;
    bool abandoned_ = false; // the window's side is going: pending questions get no answer

    // Exchange thread only.
    Clock::time_point next_try_{};
    int failed_tries_ = 0; // opens that failed since the line was last open
    QString reported_reason_;
    bool reported_ = false;
    QString reported_failure_;
};

template <class T> std::optional<T> Exchange_thread::ask_window(std::function<T()> question) {
    Q_ASSERT_X(QThread::currentThread() != thread(), "Exchange_thread::ask_window",
               "asked on the window's thread, which would wait for itself");
    if (QThread::currentThread() == thread()) return std::nullopt;
    auto answer = std::make_shared<std::optional<T>>();
    QMetaObject::invokeMethod(
        this,
        [this, question = std::move(question), answer] {
            T value = question();
            {
                std::lock_guard lock(mutex_);
                *answer = std::move(value);
            }
            changed_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return answer->has_value() || abandoned_; });
    return *answer;
}

} // namespace rz
