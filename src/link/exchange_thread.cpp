#include "exchange_thread.h"

#include <QLoggingCategory>
#include <QThread>
#include <exception>

#include "link/printable_frame.h"

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, whose types it uses.
#include <timeapi.h>
#endif

Q_DECLARE_LOGGING_CATEGORY(lcLine)

namespace rz {

namespace {

// A pass that sent nothing although the line is open waits this long before the next one.
constexpr std::chrono::milliseconds Idle_pass{50};

// The reply wait is timed to the character, so the thread's timed sleeps must end on time
// while it runs.
struct Wake_on_time {
    Wake_on_time() {
#ifdef Q_OS_LINUX
        // The kernel may otherwise let a timed sleep run 50 us long to batch wake-ups.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#elif defined(Q_OS_WIN)
        // Windows' timer ticks every 15.6 ms unless asked for milliseconds; it is asked for
        // the time the line is in use only.
        timeBeginPeriod(1);
#endif
    }
    ~Wake_on_time() {
#ifdef Q_OS_WIN
        timeEndPeriod(1);
#endif
    }
    Wake_on_time(const Wake_on_time&) = delete;
    Wake_on_time& operator=(const Wake_on_time&) = delete;
};

QString Current_exception_text() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

Exchange_thread::Exchange_thread(Port_link& link, Line_loop& loop, QString device, QObject* parent)
    : QObject(parent), link_(link), loop_(loop), device_(std::move(device)) {}

Exchange_thread::~Exchange_thread() {
    stop();
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
    if (thread_) thread_->wait();
}

void Exchange_thread::start() {
    if (thread_) return;
    thread_.reset(QThread::create([this] { run(); }));
    thread_->setObjectName(QStringLiteral("exchanges"));
    connect(thread_.get(), &QThread::finished, this, &Exchange_thread::finished,
            Qt::QueuedConnection);
    thread_->start();
}

bool Exchange_thread::is_running() const {
    return thread_ && thread_->isRunning();
}

void Exchange_thread::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void Exchange_thread::stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    loop_.request_stop();
    changed_.notify_all();
}

bool Exchange_thread::stopping() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

bool Exchange_thread::pause(int ms) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
    return !stop_;
}

void Exchange_thread::sleep_until(std::optional<Clock::time_point> until) {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return stop_ || woken_; };
    if (until)
        changed_.wait_until(lock, *until, ready);
    else
        changed_.wait(lock, ready);
    woken_ = false;
}

void Exchange_thread::start_loop() {
    try {
        loop_.start();
    } catch (...) {
        report_failure("start", Current_exception_text());
    }
}

void Exchange_thread::line_opened() {
    try {
        loop_.line_opened();
    } catch (...) {
        report_failure("line opened", Current_exception_text());
    }
}

// A pass that failed counts as one that sent nothing: the next one waits a little, so a fault
// that comes back every pass cannot spin the thread.
Pass_outcome Exchange_thread::run_pass() {
    try {
        return loop_.run_pass();
    } catch (...) {
        report_failure("pass", Current_exception_text());
        return {};
    }
}

void Exchange_thread::report_failure(const char* step, const QString& what) {
    const QByteArray frame = Printable_frame(link_.request_in_hand());
    if (what == reported_failure_) {
        qCDebug(lcLine) << step << "failed again:" << what << "frame in hand:" << frame.constData();
        return;
    }
    qCCritical(lcLine) << step << "failed:" << what << "frame in hand:" << frame.constData();
    reported_failure_ = what;
    emit pass_failed(what);
}

void Exchange_thread::run() {
    const Wake_on_time on_time;
    start_loop();
    if (open_line(true)) line_opened();
    while (!stopping()) {
        if (!link_.is_open()) {
            serve_without_line();
            continue;
        }
        if (!loop_.has_work()) {
            sleep_until(std::nullopt);
            continue;
        }
        const Pass_outcome outcome = run_pass();
        if (outcome.finished) break;
        if (link_.lost()) {
            report_unavailable(false);
            failed_tries_ = 0;
            next_try_ = Clock::now() + link_.reopen_pause(0);
        } else if (outcome.exchanges == 0) {
            sleep_until(Clock::now() + Idle_pass);
        }
    }
    link_.close();
}

// The port is gone. Passes go on at the pace of the tries to open it again, so every request
// that cannot go out counts as a failed poll and the cells reach their error mark.
void Exchange_thread::serve_without_line() {
    if (!loop_.has_work()) return sleep_until(std::nullopt);
    if (Clock::now() >= next_try_) {
        if (open_line(false)) return line_opened();
        next_try_ = Clock::now() + link_.reopen_pause(++failed_tries_);
    }
    if (run_pass().finished) {
        std::lock_guard lock(mutex_);
        stop_ = true;
        return;
    }
    sleep_until(next_try_);
}

bool Exchange_thread::open_line(bool first) {
    if (link_.open(device_) == Port_link::Open_result::Opened) {
        if (reported_) {
            qCInfo(lcLine) << "line back:" << device_;
            reported_ = false;
            reported_reason_.clear();
            emit line_available();
        }
        return true;
    }
    report_unavailable(first);
    return false;
}

// Told once per loss, and again only when the system gives another reason.
void Exchange_thread::report_unavailable(bool first) {
    if (reported_ && reported_reason_ == link_.error_text()) return;
    reported_ = true;
    reported_reason_ = link_.error_text();
    qCWarning(lcLine) << "line unavailable:" << device_ << reported_reason_;
    emit line_unavailable(static_cast<int>(link_.problem()), reported_reason_, first);
}

} // namespace rz
