// Exchanges over the real serial port path: rz::Serial_link on the pseudo-terminal of a
// raduzeze-sim child process, with the simulator's faults standing in for a bad line.

#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "../support/missing_device.h"
#include "link/serial_link.h"
#include "protocol/codec.h"
#include "sim_process.h"

using rz::Reply_verdict;
using rz::Serial_link;
using rz::test::Sim_process;

namespace {

std::string Status_request(int address) {
    return rz::Build_request(address, "07", "");
}
std::string Weight_request(int address) {
    return rz::Build_request(address, "04", "00000001");
}
std::string Division_request(int address) {
    return rz::Build_request(address, "03", "10500001");
}

struct Timed_reply {
    std::string text;
    qint64 ms;
};

Timed_reply Receive(Serial_link& link, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    std::string text = link.receive_reply(timeout_ms);
    return {std::move(text), clock.elapsed()};
}

// Allowance for scheduling on a busy test machine.
constexpr qint64 Slack_ms = 150;

// A wait that gives up must have waited (nearly) its whole time-out, and not much longer.
bool About_timeout(qint64 elapsed_ms, int timeout_ms) {
    return elapsed_ms >= timeout_ms * 90 / 100 && elapsed_ms < timeout_ms + Slack_ms;
}

// A stamp of the simulator's log, "HH:MM:SS.uuuuuu", in milliseconds of its day.
double Log_stamp_ms(const QString& line) {
    const QStringList parts = line.section(' ', 0, 0).split(':');
    return (parts.value(0).toDouble() * 60 + parts.value(1).toDouble()) * 60'000 +
           parts.value(2).toDouble() * 1000;
}

// From each request the simulator took to the moment its reply left, as its log tells, in the
// order the requests came; it answers them one after the other, in that order.
std::vector<double> Logged_reply_delays(const Sim_process& sim) {
    std::vector<double> came, left;
    for (const QString& line : sim.log_lines())
        (line.contains(" in ") ? came : left).push_back(Log_stamp_ms(line));
    std::vector<double> delays;
    for (std::size_t i = 0; i < std::min(came.size(), left.size()); ++i) {
        double delay = left[i] - came[i];
        if (delay < 0) delay += 24 * 3'600'000.0; // across midnight
        delays.push_back(delay);
    }
    return delays;
}

} // namespace

class Serial_exchange_test : public QObject {
    Q_OBJECT
private slots:
    void good_reply_data();
    void good_reply();
    void stray_characters_before_colon_are_dropped();
    void lone_cr_does_not_end_the_reply();
    void no_complete_reply_data();
    void no_complete_reply();
    void late_reply_is_passed_over_data();
    void late_reply_is_passed_over();
    void reply_time_follows_the_simulator_log_data();
    void reply_time_follows_the_simulator_log();
    void reply_found_late_by_a_held_thread_has_no_time();
    void exchange_takes_the_line_time_data();
    void exchange_takes_the_line_time();
    void reopened_port_keeps_working();
    void request_goes_out_before_the_port_closes();
    void closing_leaves_the_terminal_as_opened();
    void simulator_killed_data();
    void simulator_killed();
    void closed_link_fails_at_once();
    void open_failures_name_their_cause_data();
    void open_failures_name_their_cause();
    void waiting_does_not_spin();
};

void Serial_exchange_test::good_reply_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("mask"); // value is compared under this mask
    QTest::newRow("division code")
        << QByteArray(Division_request(1).c_str()) << QByteArray("0302") << 3 << 0xFFFF;
    QTest::newRow("net weight") << QByteArray(Weight_request(1).c_str()) << QByteArray("0402")
                                << 1234 << 0xFFFF;
    QTest::newRow("status bit") << QByteArray(Status_request(4).c_str()) << QByteArray("07") << 0x40
                                << 0x40;
    QTest::newRow("address inside a range")
        << QByteArray(Division_request(3).c_str()) << QByteArray("0302") << 7 << 0xFFFF;
}

void Serial_exchange_test::good_reply() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, prefix);
    QFETCH(int, value);
    QFETCH(int, mask);
    Sim_process sim(
        {"--addr", "1,3-4", "--div", "1=3,3=7", "--weight", "1=1234", "--status", "4=0x40"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(request.toStdString()));
    const std::string reply = link.receive_reply(300);
    QCOMPARE(rz::Check_reply(reply, prefix.toStdString()), Reply_verdict::Accepted);
    const int got = prefix == "07" ? rz::Reply_status_byte(reply) : rz::Reply_register(reply, 0);
    QCOMPARE(got & mask, value);
    QCOMPARE(sim.sent_frames(),
             QStringList{QString::fromStdString(reply).replace("\r", "\\r").replace("\n", "\\n")});
}

void Serial_exchange_test::stray_characters_before_colon_are_dropped() {
    Sim_process sim({"--garbage", "1", "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(Division_request(1)));
    const std::string reply = link.receive_reply(300);
    QCOMPARE(rz::Check_reply(reply, "0302"), Reply_verdict::Accepted);
    QCOMPARE(rz::Reply_register(reply, 0), 3);
    // The line really carried something before the ":".
    QCOMPARE(sim.sent_frames().size(), 1);
    QVERIFY(!sim.sent_frames().first().startsWith(':'));
}

void Serial_exchange_test::lone_cr_does_not_end_the_reply() {
    Sim_process sim({"--bare-cr", "1", "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(Division_request(1)));
    const std::string reply = link.receive_reply(300);
    // Collection went on past the lone CR to the CR LF at the end; the caller's check refuses
    // the line for the character that does not belong in a frame.
    QVERIFY(reply.size() > 2);
    QVERIFY(reply.starts_with(':') && reply.ends_with("\r\n"));
    QVERIFY(reply.find('\r') < reply.size() - 2);
    QCOMPARE(rz::Check_reply(reply, "0302"), Reply_verdict::Bad_characters);
}

void Serial_exchange_test::no_complete_reply_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("something_sent"); // the simulator put a (spoilt) reply on the line
    QTest::newRow("silent instrument")
        << QStringList{"--silent", "1"} << QByteArray(Status_request(1).c_str()) << false;
    QTest::newRow("no instrument at the address")
        << QStringList{"--addr", "1-4"} << QByteArray(Status_request(7).c_str()) << false;
    QTest::newRow("request with a wrong LRC")
        << QStringList{} << QByteArray(":0107F7\r\n") << false;
    QTest::newRow("reply dropped")
        << QStringList{"--drop", "1"} << QByteArray(Status_request(1).c_str()) << false;
    QTest::newRow("reply cut before CR LF")
        << QStringList{"--cut", "1"} << QByteArray(Status_request(1).c_str()) << true;
}

void Serial_exchange_test::no_complete_reply() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, request);
    QFETCH(bool, something_sent);
    Sim_process sim(options);
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(request.toStdString()));
    const Timed_reply reply = Receive(link, 200);
    QCOMPARE(reply.text, std::string());
    QVERIFY2(About_timeout(reply.ms, 200), QByteArray::number(reply.ms));
    QCOMPARE(!sim.sent_frames().isEmpty(), something_sent);
}

void Serial_exchange_test::late_reply_is_passed_over_data() {
    QTest::addColumn<int>("delay_ms");
    QTest::newRow("2 ms response delay") << 2;
    QTest::newRow("10 ms response delay") << 10;
    QTest::newRow("20 ms response delay") << 20;
}

// One exchange is cut short by its time-out; its reply comes in while the next request waits.
// Taken for that request's reply it would put every later reply one behind, each request
// sent at once after a refusal and its own reply arriving during the next one.
void Serial_exchange_test::late_reply_is_passed_over() {
    QFETCH(int, delay_ms);
    Sim_process sim({"--pace", "19200", "--delay", QString::number(delay_ms), "--weight", "1=77"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(Weight_request(1)));
    QCOMPARE(link.receive_reply(1), std::string());
    // The monitor's pass over one instrument: its status byte, then its weight.
    int weights = 0;
    for (int pass = 0; pass < 2 && weights == 0; ++pass) {
        const auto status = rz::Exchange(link, Status_request(1), 300);
        QVERIFY(status.has_value());
        if (!rz::Reply_ok(*status, "07")) continue;
        const auto weight = rz::Exchange(link, Weight_request(1), 300);
        QVERIFY(weight.has_value());
        if (rz::Reply_ok(*weight, "0402") && rz::Reply_register(*weight, 0) == 77) ++weights;
    }
    QCOMPARE(weights, 1);
    // The late weight really was on the line, ahead of the status reply.
    QTRY_COMPARE(sim.sent_frames().size(), 3);
    QVERIFY(sim.sent_frames().first().startsWith(":010402"));
}

void Serial_exchange_test::reply_time_follows_the_simulator_log_data() {
    QTest::addColumn<int>("delay_ms");
    QTest::newRow("100 ms, well within the 300 ms time-out") << 100;
    QTest::newRow("250 ms, just within") << 250;
    QTest::newRow("350 ms, just past") << 350;
    QTest::newRow("500 ms, well past") << 500;
}

// The monitor polling a lone instrument: the same status request again and again, with
// prog.ini's time-out. A reply that the simulator's log shows leaving within the time-out is
// taken and timed as the log times it; one that left later is a time-out, or taken by the same
// request asked again (its data are the same), and never timed.
void Serial_exchange_test::reply_time_follows_the_simulator_log() {
    QFETCH(int, delay_ms);
    constexpr int Timeout_ms = 300, Exchanges = 4;
    Sim_process sim({"--pace", "19200", "--delay", QString::number(delay_ms), "--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    std::vector<std::pair<bool, std::optional<double>>> outcomes;
    for (int i = 0; i < Exchanges; ++i) {
        const auto reply = rz::Exchange(link, Status_request(1), Timeout_ms);
        QVERIFY(reply.has_value());
        const auto time = link.reply_time();
        outcomes.emplace_back(!reply->empty(),
                              time ? std::optional(double(time->count()) / 1000) : std::nullopt);
    }
    // Every request is answered in the end; the last reply may leave after the last wait.
    QTRY_COMPARE(int(sim.sent_frames().size()), Exchanges);
    const std::vector<double> logged = Logged_reply_delays(sim);
    QCOMPARE(int(logged.size()), Exchanges);

    // The log stamps the request's first character and the reply's; the link times from the
    // request's last character to the reply's.
    const double line_ms_difference = (11 - 9) * 10'000.0 / 19200;
    constexpr double Margin_ms = 20;
    for (int i = 0; i < Exchanges; ++i) {
        const auto& [answered, ms] = outcomes[std::size_t(i)];
        const double expected = logged[std::size_t(i)] + line_ms_difference;
        const QString what = QStringLiteral("exchange %1: the log says %2 ms, the link %3 (%4)")
                                 .arg(i)
                                 .arg(expected)
                                 .arg(ms ? QString::number(*ms) : QStringLiteral("no time"))
                                 .arg(answered ? "answered" : "time-out");
        if (expected < Timeout_ms - Margin_ms) {
            QVERIFY2(answered, qPrintable(what));
            if (ms)
                QVERIFY2(*ms >= expected - 3 &&
                             *ms <= std::min<double>(expected + Slack_ms, Timeout_ms),
                         qPrintable(what));
        } else if (expected > Timeout_ms + Margin_ms) {
            // A time-out, or the same request asked again taking the late reply (the same
            // data): never timed, so no response time is shorter or longer than the truth.
            QVERIFY2(!ms, qPrintable(what));
        }
    }
    const int answered = int(std::count_if(outcomes.begin(), outcomes.end(),
                                           [](const auto& outcome) { return outcome.first; }));
    if (delay_ms < Timeout_ms) QCOMPARE(answered, Exchanges);
}

// The thread held between the request and the wait (a busy machine): the reply is on the line
// by then and is taken, but when its last character came cannot be told, so it gets no time
// rather than one longer than the time-out.
void Serial_exchange_test::reply_found_late_by_a_held_thread_has_no_time() {
    Sim_process sim({"--pace", "19200", "--addr", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    QVERIFY(link.send(Status_request(1)));
    // Held without an event loop, as the exchange thread is, so the port's own reader leaves
    // the reply in the input; it crosses the line in about 10 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::string held_reply = link.receive_reply(100);
    QVERIFY2(rz::Reply_ok(held_reply, "07"), held_reply.c_str());
    QVERIFY(!link.reply_time().has_value());

    QVERIFY(link.send(Status_request(1)));
    QVERIFY(rz::Reply_ok(link.receive_reply(100), "07"));
    QVERIFY(link.reply_time().has_value());
    QVERIFY(*link.reply_time() <= std::chrono::milliseconds(100));
}

void Serial_exchange_test::exchange_takes_the_line_time_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("delay_ms");
    QTest::newRow("19200 baud") << 19200 << 0;
    QTest::newRow("9600 baud, 40 ms delay") << 9600 << 40;
    QTest::newRow("1200 baud") << 1200 << 0;
}

void Serial_exchange_test::exchange_takes_the_line_time() {
    QFETCH(int, baud);
    QFETCH(int, delay_ms);
    Sim_process sim(
        {"--pace", QString::number(baud), "--delay", QString::number(delay_ms), "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    const std::string request = Division_request(1);
    QElapsedTimer clock;
    clock.start();
    const auto reply = rz::Exchange(link, request, 2000);
    const double elapsed_ms = double(clock.nsecsElapsed()) / 1e6;
    QVERIFY(reply && rz::Reply_ok(*reply, "0302"));
    // Request and reply each cross the line at 10 bits a character, the delay between them.
    const double line_ms = double(request.size() + reply->size()) * 10'000.0 / baud + delay_ms;
    QVERIFY2(
        elapsed_ms >= line_ms - 0.5 && elapsed_ms < line_ms + Slack_ms,
        qPrintable(QStringLiteral("%1 ms for a line time of %2 ms").arg(elapsed_ms).arg(line_ms)));
}

void Serial_exchange_test::reopened_port_keeps_working() {
    Sim_process sim({"--delay", "100", "--div", "1=3"});
    QVERIFY(sim.started());
    for (int round = 0; round < 3; ++round) {
        Serial_link link;
        QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
        const auto reply = rz::Exchange(link, Division_request(1), 1000);
        QVERIFY(reply && rz::Reply_ok(*reply, "0302"));
        // The last one leaves with a reply on its way.
        if (round == 2) QVERIFY(link.send(Status_request(1)));
    }
    QTest::qWait(200);
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    // The reply that came while nobody had the port open is gone, like on a real port.
    QCOMPARE(link.receive_reply(100), std::string());
    const auto reply = rz::Exchange(link, Division_request(1), 1000);
    QVERIFY(reply && rz::Reply_ok(*reply, "0302"));
}

// A request reported as sent is on the line even when the port is closed right after.
void Serial_exchange_test::request_goes_out_before_the_port_closes() {
    Sim_process sim({"--div", "1=3"});
    QVERIFY(sim.started());
    {
        Serial_link link;
        QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
        QVERIFY(link.send(Status_request(1)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(sim.log_lines().join('\n').contains("in  :0107F8"), 2000);
}

// The wait raises the terminal's wake threshold (VMIN); closing the port gives the device back
// as it was before we opened it, for whatever program opens it next. The reply comes late, so
// the wait does go to the port.
void Serial_exchange_test::closing_leaves_the_terminal_as_opened() {
    Sim_process sim({"--delay", "50", "--div", "1=3"});
    QVERIFY(sim.started());
    const int watcher = ::open(sim.link().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    QVERIFY(watcher >= 0);
    const auto vmin = [&] {
        termios settings{};
        tcgetattr(watcher, &settings);
        return int(settings.c_cc[VMIN]);
    };
    const int before_open = vmin();
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    const int opened = vmin();
    const auto reply = rz::Exchange(link, Division_request(1), 1000);
    QVERIFY(reply && rz::Reply_ok(*reply, "0302"));
    QVERIFY(vmin() != opened);
    link.close();
    QCOMPARE(vmin(), before_open);
    ::close(watcher);
}

void Serial_exchange_test::simulator_killed_data() {
    QTest::addColumn<bool>("during_wait");
    QTest::newRow("between exchanges") << false;
    QTest::newRow("during a reply wait") << true;
}

void Serial_exchange_test::simulator_killed() {
    QFETCH(bool, during_wait);
    Sim_process sim({"--delay", "200", "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    const auto first = rz::Exchange(link, Division_request(1), 1000);
    QVERIFY(first && rz::Reply_ok(*first, "0302"));

    const double cpu_before = rz::test::Own_cpu_seconds();
    if (during_wait) {
        QVERIFY(link.send(Division_request(1)));
        // The wait blocks this thread, so the simulator dies from another one.
        std::thread killer([pid = sim.pid()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        const Timed_reply reply = Receive(link, 600);
        killer.join();
        QCOMPARE(reply.text, std::string());
        QVERIFY2(reply.ms < 600 + Slack_ms, QByteArray::number(reply.ms));
    } else {
        sim.kill();
    }
    // From now on every exchange fails, each within its time-out.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        const auto reply = rz::Exchange(link, Division_request(1), 200);
        QVERIFY(!reply || reply->empty());
        QVERIFY2(clock.elapsed() < 200 + Slack_ms, QByteArray::number(clock.elapsed()));
    }
    // A port that hung up must not keep waking the wait until its time-out.
    const double cpu = rz::test::Own_cpu_seconds() - cpu_before;
    QVERIFY2(cpu < 0.2, qPrintable(QStringLiteral("%1 s of CPU").arg(cpu)));
}

void Serial_exchange_test::closed_link_fails_at_once() {
    Sim_process sim({});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    link.close();
    QVERIFY(!link.send(Status_request(1)));
    const Timed_reply reply = Receive(link, 1000);
    QCOMPARE(reply.text, std::string());
    QVERIFY2(reply.ms < 50, QByteArray::number(reply.ms));
}

void Serial_exchange_test::open_failures_name_their_cause_data() {
    QTest::addColumn<QString>("device"); // "sim" stands for the simulator's line
    QTest::addColumn<bool>("held");      // another link has the device open already
    QTest::addColumn<int>("problem");
    QTest::addColumn<int>("result");
    QTest::newRow("no such device")
        << rz::test::Missing_device() << false << int(rz::Port_problem::Not_found)
        << int(Serial_link::Open_result::Wrong_port);
    QTest::newRow("not a serial line") << "/dev/null" << false << int(rz::Port_problem::Not_serial)
                                       << int(Serial_link::Open_result::Failed);
    QTest::newRow("taken by another program")
        << "sim" << true << int(rz::Port_problem::In_use) << int(Serial_link::Open_result::Failed);
}

void Serial_exchange_test::open_failures_name_their_cause() {
    QFETCH(QString, device);
    QFETCH(bool, held);
    QFETCH(int, problem);
    QFETCH(int, result);
    Sim_process sim({});
    QVERIFY(sim.started());
    if (device == "sim") device = sim.link();
    Serial_link holder;
    if (held) QCOMPARE(holder.open(device), Serial_link::Open_result::Opened);

    Serial_link link;
    QCOMPARE(int(link.open(device)), result);
    QCOMPARE(int(link.problem()), problem);
    QVERIFY(!link.lost());
    QVERIFY(!link.error_text().isEmpty()); // the system's own words go with it
    QVERIFY(!link.is_open());
    QVERIFY(!link.send(Status_request(1)));
}

void Serial_exchange_test::waiting_does_not_spin() {
    Sim_process sim({"--silent", "1"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);

    QVERIFY(link.send(Status_request(1)));
    const double own_before = rz::test::Own_cpu_seconds();
    const double sim_before = sim.cpu_seconds();
    const Timed_reply reply = Receive(link, 500);
    const double own = rz::test::Own_cpu_seconds() - own_before;
    const double simulator = sim.cpu_seconds() - sim_before;
    QCOMPARE(reply.text, std::string());
    // A busy wait would burn the whole 500 ms; a tenth of it is far above an idle wait.
    QVERIFY2(own < 0.05, qPrintable(QStringLiteral("program: %1 s of CPU").arg(own)));
    QVERIFY2(simulator >= 0 && simulator < 0.05,
             qPrintable(QStringLiteral("simulator: %1 s of CPU").arg(simulator)));
}

QTEST_GUILESS_MAIN(Serial_exchange_test)
#include "test_serial_exchange.moc"
