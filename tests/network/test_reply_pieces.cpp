// A device server sends a reply as it gathers it: whole, or in pieces when its packing timer
// runs out mid-frame. The connection sleeps until as many bytes as the reply is sure to have
// have come; these cases prove that such a wait never sleeps past a reply that is there, nor
// past a connection that ends.
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "link/tcp_link.h"
#include "protocol/codec.h"

using namespace rz;

namespace {

// The pieces of a reply, each sent once the client sleeps on what it has.
using Script = std::vector<std::string>;

// Whether a thread of this process sleeps ("S" in its stat line, after the name's ")").
bool Asleep(pid_t thread) {
    QFile stat(QString("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const auto end_of_name = line.lastIndexOf(')');
    return end_of_name >= 0 && line.mid(end_of_name + 2, 1) == "S";
}

// A device server on the loopback that takes one connection, reads one request up to its
// CR LF, sends the script's pieces and then closes the connection or keeps it until the end.
// A piece goes once the client's thread sleeps: on the loopback a piece that completes what
// the client waits for wakes it within the send, so the next piece finds it either still
// asleep short of its wait or asleep again after taking it, and the pieces come apart.
class Scripted_server {
public:
    // Built on the client's thread, the one whose sleep paces the pieces.
    Scripted_server(Script script, bool close_after) : client_(gettid()) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, script = std::move(script), close_after] {
            serve(script, close_after);
        });
    }
    ~Scripted_server() {
        ::shutdown(listener_, SHUT_RDWR);
        ::shutdown(connection_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(connection_);
        ::close(listener_);
    }
    QString address() const { return QString("tcp://127.0.0.1:%1").arg(port_); }

private:
    void serve(const Script& script, bool close_after) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        connection_ = connection;
        if (connection < 0) return;
        std::string request;
        char byte = 0;
        while (request.find("\r\n") == std::string::npos && ::recv(connection, &byte, 1, 0) == 1)
            request += byte;
        for (const std::string& piece : script) {
            await_client_asleep();
            ::send(connection, piece.data(), piece.size(), MSG_NOSIGNAL);
        }
        if (close_after) ::shutdown(connection, SHUT_WR);
        // Held open until the test ends: the client's own time-out decides.
        while (!close_after && ::recv(connection, &byte, 1, 0) > 0) {
        }
    }

    // Until the client sleeps; a client that never does (a failing case) gets the piece after
    // a few seconds anyway.
    void await_client_asleep() const {
        QElapsedTimer waited;
        waited.start();
        while (!Asleep(client_) && waited.elapsed() < 5000)
            std::this_thread::yield();
    }

    const pid_t client_;
    int listener_ = -1;
    std::atomic<int> connection_ = -1; // ended from the test's thread at the end
    quint16 port_ = 0;
    std::thread thread_;
};

// A read of eight weights: the normal reply is 45 characters; its exception reply is 11.
const std::string Read_request = Build_request(1, "04", "00000008");
const std::string Read_reply = Build_request(1, "04", "10" + std::string(32, '0'));
const std::string Exception_reply = Build_request(1, "84", "02");

Script In_pieces(const std::string& frame, std::size_t size) {
    Script script;
    for (std::size_t at = 0; at < frame.size(); at += size)
        script.push_back(frame.substr(at, size));
    return script;
}

} // namespace

Q_DECLARE_METATYPE(Script)

class Test_reply_pieces : public QObject {
    Q_OBJECT
private slots:
    // However the reply comes, it is taken whole as soon as its last byte is there: in time,
    // so it is timed (a reply found only at the deadline is not).
    void reply_taken_when_its_last_piece_comes_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<QString>("reply");
        QTest::newRow("whole") << Script{Read_reply} << QString::fromStdString(Read_reply);
        QTest::newRow("shorter than any reply's head, then the rest")
            << Script{Read_reply.substr(0, 4), Read_reply.substr(4)}
            << QString::fromStdString(Read_reply);
        QTest::newRow("head, then the rest")
            << Script{Read_reply.substr(0, 12), Read_reply.substr(12)}
            << QString::fromStdString(Read_reply);
        QTest::newRow("three bytes at a time")
            << In_pieces(Read_reply, 3) << QString::fromStdString(Read_reply);
        QTest::newRow("all but the line feed, then it")
            << Script{Read_reply.substr(0, Read_reply.size() - 1), "\n"}
            << QString::fromStdString(Read_reply);
        QTest::newRow("an exception, shorter than the reply awaited")
            << Script{Exception_reply} << QString::fromStdString(Exception_reply);
        QTest::newRow("an exception in two pieces")
            << Script{Exception_reply.substr(0, 5), Exception_reply.substr(5)}
            << QString::fromStdString(Exception_reply);
    }
    void reply_taken_when_its_last_piece_comes() {
        QFETCH(Script, script);
        QFETCH(QString, reply);
        Scripted_server server(script, false);
        Tcp_link link;
        QCOMPARE(link.open(server.address()), Port_link::Open_result::Opened);
        QCOMPARE(QString::fromStdString(Exchange(link, Read_request, 1000).value_or("")), reply);
        QVERIFY(link.reply_time());
        QVERIFY(link.is_open());
    }

    // Less than a reply and then nothing: a time-out at the deadline, the connection kept.
    void part_of_a_reply_times_out() {
        Scripted_server server({Read_reply.substr(0, 6)}, false);
        Tcp_link link;
        QCOMPARE(link.open(server.address()), Port_link::Open_result::Opened);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Exchange(link, Read_request, 200).value_or("none"), std::string());
        QVERIFY(clock.elapsed() >= 200);
        QVERIFY(link.is_open());
    }

    // The server ends the connection mid-reply: the sleeping thread hears of it at once, long
    // before its time-out, and the link is lost with the reason.
    void connection_ended_mid_reply_is_lost_at_once_data() {
        QTest::addColumn<Script>("script");
        QTest::newRow("nothing sent") << Script{};
        QTest::newRow("a few bytes") << Script{Read_reply.substr(0, 5)};
        QTest::newRow("all but the line feed")
            << Script{Read_reply.substr(0, Read_reply.size() - 1)};
    }
    void connection_ended_mid_reply_is_lost_at_once() {
        QFETCH(Script, script);
        Scripted_server server(script, true);
        Tcp_link link;
        QCOMPARE(link.open(server.address()), Port_link::Open_result::Opened);
        QVERIFY(!Exchange(link, Read_request, 60'000).value_or("").size());
        QVERIFY(!link.is_open());
        QCOMPARE(link.problem(), Port_problem::Gone);
        QCOMPARE(link.error_text(), QString("the server closed the connection"));
    }
};

QTEST_GUILESS_MAIN(Test_reply_pieces)
#include "test_reply_pieces.moc"
