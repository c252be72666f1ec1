// The exchange thread on the real serial path: it sleeps when there is nothing to do, keeps
// trying a port it cannot have without burning the processor, and hands questions to the
// window's thread.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "../support/missing_device.h"
#include "link/exchange_thread.h"
#include "link/serial_link.h"
#include "protocol/codec.h"
#include "sim_process.h"

using rz::Exchange_thread;
using rz::Serial_link;
using rz::test::Sim_process;
using namespace std::chrono_literals;

namespace {

// Asks instrument 1 for its status byte once a pass, while told there is work.
class Status_loop : public rz::Line_loop {
public:
    explicit Status_loop(rz::Link& link) : link_(link) {}

    void start() override {}
    void line_opened() override { ++openings; }
    rz::Pass_outcome run_pass() override {
        ++passes;
        if (during_pass) during_pass();
        const bool sent = rz::Exchange(link_, rz::Build_request(1, "07", ""), 100).has_value();
        if (after_exchange) after_exchange();
        return {sent ? 1 : 0, false};
    }
    bool has_work() const override { return work; }
    void request_stop() override {}

    std::atomic<bool> work = false;
    std::atomic<int> passes = 0;
    std::atomic<int> openings = 0;
    std::function<void()> during_pass;
    std::function<void()> after_exchange;

private:
    rz::Link& link_;
};

// The exchange thread's own figures from /proc: context switches and CPU ticks.
struct Thread_figures {
    long switches = -1;
    long cpu_ticks = -1;
};

Thread_figures Exchange_thread_figures() {
    const QDir tasks("/proc/self/task");
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + "/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "exchanges") continue;
        Thread_figures figures;
        QFile status(tasks.filePath(tid + "/status"));
        if (status.open(QIODevice::ReadOnly)) {
            figures.switches = 0;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.contains("ctxt_switches:"))
                    figures.switches += line.split('\t').last().trimmed().toLong();
        }
        QFile stat(tasks.filePath(tid + "/stat"));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            figures.cpu_ticks = fields.value(11).toLong() + fields.value(12).toLong();
        }
        return figures;
    }
    return {};
}

} // namespace

class Exchange_thread_test : public QObject {
    Q_OBJECT
private slots:
    void sleeps_without_work_until_woken();
    void port_it_cannot_have_is_reported_once_and_tried_each_second_data();
    void port_it_cannot_have_is_reported_once_and_tried_each_second();
    void pass_that_throws_is_reported_once_and_passes_go_on();
    void question_is_answered_by_the_window_thread();
    void pending_question_ends_with_the_thread();
};

// Nothing ticked: no timer, no wake-up, until something is to be done.
void Exchange_thread_test::sleeps_without_work_until_woken() {
    Sim_process sim({"--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    Status_loop loop(link);
    Exchange_thread thread(link, loop, sim.link());
    thread.start();
    QTRY_COMPARE(loop.openings.load(), 1);
    QTRY_VERIFY(Exchange_thread_figures().switches >= 0);

    const long before = Exchange_thread_figures().switches;
    std::this_thread::sleep_for(500ms);
    QCOMPARE(Exchange_thread_figures().switches, before);
    QCOMPARE(loop.passes.load(), 0);

    loop.work = true;
    thread.wake();
    QTRY_VERIFY_WITH_TIMEOUT(loop.passes.load() >= 3, 1000);
    QVERIFY(!sim.sent_frames().isEmpty());
}

void Exchange_thread_test::port_it_cannot_have_is_reported_once_and_tried_each_second_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("problem");
    QTest::newRow("no such device")
        << rz::test::Missing_device() << int(rz::Port_problem::Not_found);
    QTest::newRow("not a serial line") << "/dev/null" << int(rz::Port_problem::Not_serial);
}

// The cells must still count their failed polls, so passes go on, at the pace of the tries.
void Exchange_thread_test::port_it_cannot_have_is_reported_once_and_tried_each_second() {
    QFETCH(QString, device);
    QFETCH(int, problem);
    Serial_link link;
    Status_loop loop(link);
    loop.work = true;
    Exchange_thread thread(link, loop, device);
    QSignalSpy unavailable(&thread, &Exchange_thread::line_unavailable);
    QSignalSpy available(&thread, &Exchange_thread::line_available);
    thread.start();
    QTRY_COMPARE(unavailable.count(), 1);
    const long ticks_before = Exchange_thread_figures().cpu_ticks;

    QTest::qWait(2600);
    QCOMPARE(unavailable.count(), 1); // once, not once per try
    QCOMPARE(unavailable.first().at(0).toInt(), problem);
    QVERIFY(!unavailable.first().at(1).toString().isEmpty());
    QCOMPARE(unavailable.first().at(2).toBool(), true);
    QCOMPARE(available.count(), 0);
    QVERIFY2(loop.passes >= 2 && loop.passes <= 4, QByteArray::number(loop.passes.load()));
    QCOMPARE(loop.openings.load(), 0);
    // Under half a per cent of a core while it waits for the port.
    const double cpu_seconds =
        double(Exchange_thread_figures().cpu_ticks - ticks_before) / double(sysconf(_SC_CLK_TCK));
    QVERIFY2(cpu_seconds < 0.013, QByteArray::number(cpu_seconds));
}

// A fault in a pass (an index out of range in a reply) is caught at the pass boundary: logged
// with the frame in hand, told to the window once, and the passes go on.
void Exchange_thread_test::pass_that_throws_is_reported_once_and_passes_go_on() {
    Sim_process sim({"--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    Status_loop loop(link);
    loop.after_exchange = [] { throw std::out_of_range("basic_string::substr"); };
    loop.work = true;
    Exchange_thread thread(link, loop, sim.link());
    QSignalSpy failed(&thread, &Exchange_thread::pass_failed);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("pass failed: .*basic_string::substr.* frame in hand: "
                                            ":0107F8<CR><LF>"));
    thread.start();
    QTRY_VERIFY(loop.passes >= 4);
    QVERIFY(thread.is_running());
    QTRY_VERIFY(sim.sent_frames().size() >= 4);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), QString("basic_string::substr"));
}

// A loop step that needs the user asks through the window's thread and waits for the answer.
void Exchange_thread_test::question_is_answered_by_the_window_thread() {
    Sim_process sim({"--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    Status_loop loop(link);
    Exchange_thread thread(link, loop, sim.link());
    const Qt::HANDLE window_thread = QThread::currentThreadId();
    std::atomic<int> answer = 0;
    std::atomic<bool> asked_in_window_thread = false;
    loop.during_pass = [&] {
        if (answer != 0) return;
        answer = thread
                     .ask_window<int>([&] {
                         asked_in_window_thread = QThread::currentThreadId() == window_thread;
                         return 42;
                     })
                     .value_or(-1);
    };
    loop.work = true;
    thread.start();
    QTRY_COMPARE(answer.load(), 42);
    QVERIFY(asked_in_window_thread);
}

// The window going away while the loop waits for an answer must not leave the thread waiting.
void Exchange_thread_test::pending_question_ends_with_the_thread() {
    Sim_process sim({"--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    Status_loop loop(link);
    std::atomic<bool> asking = false;
    std::atomic<int> answer = 0;
    auto thread = std::make_unique<Exchange_thread>(link, loop, sim.link());
    loop.during_pass = [&] {
        if (asking.exchange(true)) return;
        answer = thread->ask_window<int>([] { return 42; }).value_or(-1);
    };
    loop.work = true;
    thread->start();
    // This thread does not serve its events, so the question stays unanswered.
    for (int i = 0; i < 200 && !asking; ++i)
        std::this_thread::sleep_for(5ms);
    QVERIFY(asking);
    thread.reset();
    QCOMPARE(answer.load(), -1);
    QVERIFY(!link.is_open());
}

QTEST_GUILESS_MAIN(Exchange_thread_test)
#include "test_exchange_thread.moc"
