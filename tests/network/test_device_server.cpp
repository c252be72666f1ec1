// The line through ser2net on the loopback, in raw TCP and in RFC 2217 mode: exchanges as on
// the serial port, clear refusals naming the reason, and polling that comes back by itself
// when the server restarts.
#include <QTcpServer>
#include <QTest>
#include <atomic>

#include "link/exchange_thread.h"
#include "link/named_link.h"
#include "link/tcp_link.h"
#include "protocol/codec.h"
#include "protocol/reply_timing.h"
#include "ser2net_process.h"
#include "sim_process.h"

using namespace rz;
using rz::test::Ser2net_process;
using rz::test::Sim_process;
using Mode = Ser2net_process::Mode;

Q_DECLARE_METATYPE(Ser2net_process::Mode)

namespace {

// Asks instrument 1 for its status byte once a pass and counts the answers.
class Status_loop : public Line_loop {
public:
    explicit Status_loop(Link& link) : link_(link) {}
    void start() override {}
    void line_opened() override { ++openings; }
    Pass_outcome run_pass() override {
        const std::optional<std::string> reply = Exchange(link_, Build_request(1, "07", ""), 100);
        if (reply && !reply->empty()) ++answers;
        return {reply ? 1 : 0, false};
    }
    bool has_work() const override { return true; }
    void request_stop() override {}

    std::atomic<int> answers = 0;
    std::atomic<int> openings = 0;

private:
    Link& link_;
};

void Modes() {
    QTest::addColumn<Mode>("mode");
    QTest::newRow("raw TCP") << Mode::Raw;
    QTest::newRow("RFC 2217") << Mode::Rfc2217;
}

} // namespace

class Test_device_server : public QObject {
    Q_OBJECT
private slots:
    void exchanges_as_on_the_serial_port_data() { Modes(); }
    // Status and weight of two instruments, and a write with its echo: the replies whole, in
    // their time, and the requests on the simulated line as sent.
    void exchanges_as_on_the_serial_port() {
        QFETCH(Mode, mode);
        Sim_process sim({"--addr", "1,2", "--pace", "19200", "--weight", "2=37"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        Named_link link;
        QCOMPARE(link.open(server.address()), Port_link::Open_result::Opened);
        const std::string status = Build_request(1, "07", "");
        QCOMPARE(QString::fromStdString(Exchange(link, status, 300).value_or("")),
                 QString(":010704F4\r\n"));
        QVERIFY(link.reply_time());
        // The reply cannot cross the line any sooner than its eleven characters take.
        QVERIFY(*link.reply_time() >=
                std::chrono::duration_cast<std::chrono::microseconds>(Line_time(11)));
        const std::string weight = Build_request(2, "04", "00000001");
        const std::string reply = Exchange(link, weight, 300).value_or("");
        QVERIFY2(reply.rfind(":020402", 0) == 0, reply.c_str());
        const std::string write = Build_request(2, "06", "11000007");
        QCOMPARE(Exchange(link, write, 300).value_or(""), write);
        QTRY_COMPARE_WITH_TIMEOUT(sim.sent_frames().size(), 3, 2000);
        // The log writes the line end as the text \r\n.
        const QString sent = QString::fromStdString(write.substr(0, write.size() - 2));
        QVERIFY(sim.log_lines().join('\n').contains(sent + "\\r\\n"));
        link.close();
        QVERIFY(!link.is_open());
    }

    // Each address that cannot be had says why, names nothing it did not try, and the
    // simulator behind a server sees no frame.
    void refusals_name_the_reason_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("reason");
        QTest::newRow("malformed")
            << "tcp://127.0.0.1" << int(Port_problem::Bad_address) << "no port after the host";
        QTest::newRow("unknown host")
            << "tcp://no-such-gateway.invalid:4001" << int(Port_problem::Unknown_host) << "";
        const QString refused = QString::number(test::Free_loopback_port());
        QTest::newRow("refused, raw")
            << "tcp://127.0.0.1:" + refused << int(Port_problem::Refused) << "";
        QTest::newRow("refused, RFC 2217")
            << "rfc2217://[::1]:" + refused << int(Port_problem::Refused) << "";
    }
    void refusals_name_the_reason() {
        QFETCH(QString, device);
        QFETCH(int, problem);
        QFETCH(QString, reason);
        Named_link link;
        QVERIFY(link.open(device) != Port_link::Open_result::Opened);
        QCOMPARE(int(link.problem()), problem);
        QVERIFY(!link.error_text().isEmpty());
        QVERIFY2(link.error_text().startsWith(reason), qPrintable(link.error_text()));
        QVERIFY(!link.send(Build_request(1, "07", "")));
    }

    // A server that takes the connection but never answers the COM port option: given up
    // after the connect time-out, with that said.
    void silent_server_fails_the_negotiation() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Tcp_link link;
        QCOMPARE(link.open(QString("rfc2217://127.0.0.1:%1").arg(silent.serverPort())),
                 Port_link::Open_result::Failed);
        QCOMPARE(link.problem(), Port_problem::No_answer);
        QVERIFY2(link.error_text().startsWith("no answer to the RFC 2217 negotiation"),
                 qPrintable(link.error_text()));
        QVERIFY(!link.is_open());
    }

    // A raw server asked for RFC 2217 passes the Telnet bytes to the line and answers nothing.
    void raw_server_asked_for_rfc2217_fails_the_negotiation() {
        Sim_process sim({"--addr", "1"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), Mode::Raw);
        QVERIFY(server.started());
        Tcp_link link;
        QCOMPARE(link.open(QString("rfc2217://127.0.0.1:%1").arg(server.port())),
                 Port_link::Open_result::Failed);
        QCOMPARE(link.problem(), Port_problem::No_answer);
        QVERIFY(sim.sent_frames().isEmpty());
    }

    void polling_resumes_when_the_server_is_back_data() { Modes(); }
    // The server stops: the loss is told, passes go on failing at the pace of the tries, and
    // once the server is back the thread connects again by itself and the answers resume.
    void polling_resumes_when_the_server_is_back() {
        QFETCH(Mode, mode);
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Ser2net_process server(sim.link(), mode);
        QVERIFY(server.started());
        // Heard on this thread, queued, as the window hears them; what is still on its way
        // when the test ends goes with the receiver, after the thread.
        struct Loss {
            int problem;
            bool first;
        };
        std::vector<Loss> unavailable;
        int available = 0;
        QObject receiver;
        Named_link link;
        Status_loop loop(link);
        Exchange_thread thread(link, loop, server.address());
        connect(&thread, &Exchange_thread::line_unavailable, &receiver,
                [&](int problem, const QString&, bool first) {
                    unavailable.push_back({problem, first});
                });
        connect(&thread, &Exchange_thread::line_available, &receiver, [&] { ++available; });
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(loop.answers.load() >= 5, 5000);

        QVERIFY(server.stop());
        QTRY_VERIFY_WITH_TIMEOUT(!unavailable.empty(), 5000);
        QCOMPARE(unavailable[0].problem, int(Port_problem::Gone));
        QCOMPARE(unavailable[0].first, false);
        const int answered_before = loop.answers.load();

        QVERIFY(server.start());
        QTRY_COMPARE_WITH_TIMEOUT(available, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(loop.answers.load() >= answered_before + 5, 5000);
        QCOMPARE(loop.openings.load(), 2);
        // A refused try while the server was away is another reason, told once more at most.
        QVERIFY(unavailable.size() <= 2);
    }
};

QTEST_GUILESS_MAIN(Test_device_server)
#include "test_device_server.moc"
