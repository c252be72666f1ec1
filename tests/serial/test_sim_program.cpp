// raduzeze-sim as a user meets it: its command line, its link, its frame log and its
// instruments' live weight.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <latch>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "child_process.h"
#include "link/serial_link.h"
#include "protocol/codec.h"
#include "sim_process.h"

using rz::Serial_link;
using rz::test::Run_sim;
using rz::test::Sim_process;

class Sim_program_test : public QObject {
    Q_OBJECT
private slots:
    void bad_options_data();
    void bad_options();
    void help_names_every_option();
    void stale_link_is_replaced_and_removed_on_sigterm();
    void simulator_goes_with_the_thread_that_started_it();
    void program_that_cannot_run_is_not_started();
    void refuses_to_replace_a_file();
    void log_holds_both_directions();
    void reply_to_a_closed_port_is_lost();
    void crashed_client_leaves_the_port_usable();
    void wobbling_weight_moves();
    void instrument_settings_reach_the_line();
    void write_faults_reach_the_line();
    void restart_silence_follows_the_option();
};

void Sim_program_test::bad_options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // a part of what it must say
    const QStringList link{"--link", QDir::temp().filePath("rz-sim-never-made")};
    QTest::newRow("unknown option") << link + QStringList{"--speed", "3"} << "--speed";
    QTest::newRow("no link") << QStringList{"--addr", "1"} << "--link";
    QTest::newRow("value missing") << link + QStringList{"--delay"} << "--delay needs a value";
    QTest::newRow("range backwards") << link + QStringList{"--addr", "5-2"} << "5-2";
    QTest::newRow("address 0") << link + QStringList{"--addr", "0,1"} << "\"0\"";
    QTest::newRow("address 248") << link + QStringList{"--addr", "248"} << "\"248\"";
    QTest::newRow("setting for an address not served")
        << link + QStringList{"--addr", "1-3", "--weight", "4=10"} << "address 4";
    QTest::newRow("silent address not served")
        << link + QStringList{"--silent", "2"} << "--silent names address 2";
    QTest::newRow("weight not a number") << link + QStringList{"--weight", "1=ten"} << "ten";
    QTest::newRow("status above a byte") << link + QStringList{"--status", "1=0x100"} << "0x100";
    QTest::newRow("a third digital input")
        << link + QStringList{"--inputs", "1=4"} << "\"4\" is not a value from 0 to 3";
    QTest::newRow("inputs without an address") << link + QStringList{"--inputs=3"} << "\"3\"";
    QTest::newRow("version for an address not served")
        << link + QStringList{"--version", "2=23"} << "--version names address 2";
    QTest::newRow("rate above 1") << link + QStringList{"--garbage", "1.5"} << "--garbage";
    QTest::newRow("pace not a number") << link + QStringList{"--pace=fast"} << "--pace";
    QTest::newRow("negative delay") << link + QStringList{"--delay", "-5"} << "-5";
    QTest::newRow("block of five digits") << link + QStringList{"--refuse", "1=11000"} << "11000";
    QTest::newRow("block not hex") << link + QStringList{"--drop-ack", "1=0x800"} << "\"0x800\"";
    QTest::newRow("fault without a block")
        << link + QStringList{"--refuse", "1"} << "\"1\" is not ADDRESS=BLOCK";
    QTest::newRow("no acknowledgement dropped")
        << link + QStringList{"--drop-ack", "1=0800:0"} << "\"0\" is not a count from 1 to 65535";
    QTest::newRow("count missing") << link + QStringList{"--drop-ack", "1=0800:"} << "\"\"";
    QTest::newRow("refusal for an address not served")
        << link + QStringList{"--addr", "1", "--refuse", "1=1100,2=1100"}
        << "--refuse names address 2";
    QTest::newRow("negative restart") << link + QStringList{"--restart-ms", "-1"} << "--restart-ms";
}

void Sim_program_test::bad_options() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const auto run = Run_sim(arguments);
    QCOMPARE(run.exit_code, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(QDir::temp().filePath("rz-sim-never-made")));
}

void Sim_program_test::help_names_every_option() {
    const auto run = Run_sim({"--help"});
    QCOMPARE(run.exit_code, 0);
    for (const char* option :
         {"--link",    "--addr",     "--pace",      "--delay",  "--log",    "--weight",
          "--div",     "--status",   "--wobble",    "--silent", "--drop",   "--corrupt",
          "--garbage", "--cut",      "--bare-cr",   "--seed",   "--inputs", "--version",
          "--refuse",  "--drop-ack", "--restart-ms"})
        QVERIFY2(run.out.contains(QLatin1String(option) + ' '), option);
}

void Sim_program_test::stale_link_is_replaced_and_removed_on_sigterm() {
    QTemporaryDir dir;
    const QString link = dir.filePath("line");
    // Left behind by a simulator that was killed.
    QVERIFY(QFile::link("/dev/pts/no-such-terminal", link));
    rz::test::Child_process sim;
    QVERIFY(sim.start(RZ_SIM_PROGRAM, {"--link", link}));
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(link).symLinkTarget().startsWith("/dev/pts/") && QFileInfo::exists(link), 5000);
    Serial_link port;
    QCOMPARE(port.open(link), Serial_link::Open_result::Opened);
    const auto reply = rz::Exchange(port, rz::Build_request(1, "07", ""), 500);
    QVERIFY(reply && rz::Reply_ok(*reply, "07"));

    sim.signal(SIGTERM);
    QVERIFY(sim.wait_for_end(5000));
    QCOMPARE(sim.exit_code(), std::optional(0));
    QVERIFY(!QFileInfo(link).isSymLink());
}

// A test that dies (a sanitizer ends it at its first report, CTest kills it at its time-out)
// runs no destructor; its simulator must go all the same, or it holds the test's output open
// and keeps CTest waiting. The end of the thread that started it stands in for that death.
void Sim_program_test::simulator_goes_with_the_thread_that_started_it() {
    QTemporaryDir dir;
    const QString link = dir.filePath("line");
    rz::test::Child_process sim;
    bool started = false;
    std::latch start_returned(1);
    std::latch may_end(1);
    std::thread starter([&] {
        started = sim.start(RZ_SIM_PROGRAM, {"--link", link});
        start_returned.count_down();
        may_end.wait();
    });
    start_returned.wait();
    // Up and serving (its SIGTERM handling in place) before the thread ends.
    // The thread ends however the checks below end (a failed one returns at once).
    struct End_starter {
        std::latch& may_end;
        std::thread& starter;
        ~End_starter() {
            may_end.count_down();
            starter.join();
        }
    };
    {
        End_starter end{may_end, starter};
        if (started) QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(link) || !sim.running(), 5000);
        QVERIFY(started);
        QVERIFY(QFileInfo(link).isSymLink());
    }
    // From here the simulator may go at any moment: nothing is asked of its link until it has.
    // Gone by itself, through its SIGTERM handling: its link is removed.
    QVERIFY(sim.wait_for_end(5000));
    QCOMPARE(sim.exit_code(), std::optional(0));
    QVERIFY(!QFileInfo(link).isSymLink());
}

void Sim_program_test::program_that_cannot_run_is_not_started() {
    QTemporaryDir dir;
    rz::test::Child_process child;
    QVERIFY(!child.start(dir.filePath("no-such-program"), {}));
    QVERIFY(!child.running());
    QCOMPARE(child.pid(), 0);
    // The object is free for a program that runs.
    QVERIFY(child.start(RZ_SIM_PROGRAM, {"--help"}, "/dev/null"));
    QVERIFY(child.wait_for_end(5000));
    QCOMPARE(child.exit_code(), std::optional(0));
}

void Sim_program_test::refuses_to_replace_a_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
    file.close();
    const auto run = Run_sim({"--link", path});
    QCOMPARE(run.exit_code, 2);
    QVERIFY2(run.err.contains("not a symlink"), qPrintable(run.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void Sim_program_test::log_holds_both_directions() {
    Sim_process sim({"--addr", "1,2", "--silent", "2", "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    const auto reply = rz::Exchange(link, rz::Build_request(1, "03", "10500001"), 500);
    QVERIFY(reply && rz::Reply_ok(*reply, "0302"));
    const auto none = rz::Exchange(link, rz::Build_request(2, "07", ""), 100);
    QVERIFY(none && none->empty());

    const QStringList lines = sim.log_lines();
    QCOMPARE(lines.size(), 3);
    const QRegularExpression stamp(R"(^\d\d:\d\d:\d\d\.\d{6} )");
    for (const QString& line : lines)
        QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
    QVERIFY(lines[0].endsWith(" in  :0103105000019B\\r\\n"));
    QVERIFY(lines[1].endsWith(" out " + QString::fromStdString(*reply).replace("\r\n", "\\r\\n")));
    QVERIFY(lines[2].endsWith(" in  :0207F7\\r\\n"));
}

namespace {

// What a plain client reads within timeout_ms; it opens the port without flushing its input,
// as a program opening its port does not always do.
QByteArray Read_for(int fd, int timeout_ms) {
    QByteArray text;
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, timeout_ms) > 0) {
        char bytes[64];
        const ssize_t count = ::read(fd, bytes, sizeof bytes);
        if (count <= 0) break;
        text.append(bytes, count);
        if (text.endsWith("\r\n")) break;
    }
    return text;
}

} // namespace

void Sim_program_test::reply_to_a_closed_port_is_lost() {
    Sim_process sim({"--delay", "100"});
    QVERIFY(sim.started());
    const QByteArray status = QByteArray::fromStdString(rz::Build_request(1, "07", ""));
    int fd = ::open(QFile::encodeName(sim.link()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, status.constData(), status.size()), status.size());
    ::close(fd); // before the reply comes

    QTest::qWait(250);
    fd = ::open(QFile::encodeName(sim.link()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray stale = Read_for(fd, 100);
    const bool sent = ::write(fd, status.constData(), status.size()) == status.size();
    const QByteArray fresh = Read_for(fd, 500);
    ::close(fd);
    QCOMPARE(stale, QByteArray());
    QVERIFY(sent);
    QVERIFY2(rz::Reply_ok(fresh.toStdString(), "07"), fresh.constData());
    QCOMPARE(sim.sent_frames().size(), 2); // the first reply did go out on the line
}

void Sim_program_test::crashed_client_leaves_the_port_usable() {
    Sim_process sim({});
    QVERIFY(sim.started());
    // What a killed program leaves behind: the port in exclusive mode (only root could open it
    // again) and in cooked mode with echo.
    const QByteArray device = QFileInfo(sim.link()).symLinkTarget().toLocal8Bit();
    int fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    QCOMPARE(ioctl(fd, TIOCEXCL), 0);
    termios settings{};
    QCOMPARE(tcgetattr(fd, &settings), 0);
    settings.c_lflag |= ICANON | ECHO;
    QCOMPARE(tcsetattr(fd, TCSANOW, &settings), 0);
    ::close(fd);

    QTest::qWait(200);
    fd = ::open(device.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    int exclusive = -1;
    const bool read_back = ioctl(fd, TIOCGEXCL, &exclusive) == 0 && tcgetattr(fd, &settings) == 0;
    ::close(fd);
    QVERIFY(read_back);
    QCOMPARE(exclusive, 0);
    QCOMPARE(settings.c_lflag & (ICANON | ECHO), tcflag_t(0));

    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    const auto reply = rz::Exchange(link, rz::Build_request(1, "07", ""), 500);
    QVERIFY(reply && rz::Reply_ok(*reply, "07"));
}

void Sim_program_test::wobbling_weight_moves() {
    Sim_process sim({"--wobble", "1", "--weight", "1=1000", "--div", "1=3"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    auto weight = [&] {
        const auto reply = rz::Exchange(link, rz::Build_request(1, "04", "00000001"), 500);
        return reply && rz::Reply_ok(*reply, "0402") ? rz::Reply_register(*reply, 0) : -1;
    };
    const int first = weight();
    QVERIFY(first >= 0);
    // The simulator's clock drives the model's, so the weight changes between polls.
    QTRY_VERIFY_WITH_TIMEOUT(weight() != first, 3000);
}

// What the command line sets up, read back as the setup window reads it.
void Sim_program_test::instrument_settings_reach_the_line() {
    Sim_process sim({"--addr", "1,2", "--weight", "1=1000,2=-20", "--inputs", "1=0x02", "--inputs",
                     "2=3", "--version", "1=23"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    auto ask = [&](int address, const char* function, const char* data, const char* prefix) {
        const auto reply = rz::Exchange(link, rz::Build_request(address, function, data), 500);
        return reply && rz::Reply_ok(*reply, prefix) ? *reply : std::string();
    };
    // A weight is a load on the cells without a tare: net and gross alike, 1.2 points and
    // 0.04 thousandths of mV/V a division at the factory calibration.
    const std::string live = ask(1, "04", "00000005", "040A");
    QVERIFY(!live.empty());
    QCOMPARE(rz::Reply_register(live, 0), 1000);
    QCOMPARE(rz::Reply_register(live, 1), 1000);
    QCOMPARE(rz::Reply_register(live, 2) << 16 | rz::Reply_register(live, 3), 16 * (131000 + 1200));
    QCOMPARE(rz::Reply_register(live, 4), 40);
    const std::string status = ask(2, "07", "", "07");
    QVERIFY(!status.empty());
    QCOMPARE(rz::Reply_status_byte(status), 0x0F); // net, gross and signal negative; stable

    // Digital inputs: input 2 alone on 1, both on 2.
    QCOMPARE(QString::fromStdString(ask(1, "02", "00000002", "0201")).mid(7, 2), QString("02"));
    QCOMPARE(QString::fromStdString(ask(2, "02", "00000002", "0201")).mid(7, 2), QString("03"));
    // Firmware version 23 where asked for, the factory's 31 elsewhere.
    QCOMPARE(rz::Reply_register(ask(1, "04", "00050001", "0402"), 0), 23);
    QCOMPARE(rz::Reply_register(ask(2, "04", "00050001", "0402"), 0), 31);
}

// Refusals and lost acknowledgements, each for its address and block, for as many writes as
// asked; the other instrument and the other blocks answer as ever.
void Sim_program_test::write_faults_reach_the_line() {
    Sim_process sim({"--addr", "1,2", "--weight", "1=500", "--refuse", "1=1100", "--drop-ack",
                     "1=0800:1", "--drop-ack=2=0110"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    auto exchange = [&](int address, const char* function, const char* data) {
        return rz::Exchange(link, rz::Build_request(address, function, data), 300).value_or("?");
    };
    auto read = [&](int address, const char* function, const char* data) {
        const std::string reply = exchange(address, function, data);
        return rz::Reply_ok(reply, std::string(function) + "02") ? rz::Reply_register(reply, 0)
                                                                 : -1;
    };
    const char* const filter9 = "110000050A00090004006400040000";
    for (int k = 0; k < 2; ++k)
        QCOMPARE(QString::fromStdString(exchange(1, "10", filter9)), QString(":0190046B\r\n"));
    QCOMPARE(read(1, "03", "11000001"), 5); // nothing taken
    QVERIFY(rz::Reply_ok(exchange(2, "10", filter9), "101100"));
    QCOMPARE(read(2, "03", "11000001"), 9);

    // The zero calibration is carried out unanswered; the next command is answered.
    QCOMPARE(QString::fromStdString(exchange(1, "06", "08000010")), QString());
    QCOMPARE(read(1, "04", "00010001"), 0);
    QVERIFY(rz::Reply_ok(exchange(1, "06", "08000020"), "060800"));

    for (const char* setpoints : {"01100002040064012C", "011000020400C8012C"})
        QCOMPARE(QString::fromStdString(exchange(2, "10", setpoints)), QString());
    QCOMPARE(read(2, "03", "01100001"), 200);
    QVERIFY(rz::Reply_ok(exchange(1, "10", "01100002040064012C"), "100110"));
}

// Three times as long as by default, so that an instrument still silent well after the default's
// second can only be the option's doing.
void Sim_program_test::restart_silence_follows_the_option() {
    Sim_process sim({"--restart-ms", "3000"});
    QVERIFY(sim.started());
    Serial_link link;
    QCOMPARE(link.open(sim.link()), Serial_link::Open_result::Opened);
    auto status = [&] {
        return rz::Exchange(link, rz::Build_request(1, "07", ""), 100).value_or("?");
    };
    QVERIFY(rz::Reply_ok(
        rz::Exchange(link, rz::Build_request(1, "06", "08000021"), 300).value_or(""), "060800"));
    QElapsedTimer since;
    since.start();
    QTest::qWait(1500);
    QCOMPARE(QString::fromStdString(status()), QString());
    QTRY_VERIFY_WITH_TIMEOUT(rz::Reply_ok(status(), "07"), 8000);
    QVERIFY2(since.elapsed() >= 2900, qPrintable(QString::number(since.elapsed())));
}

QTEST_GUILESS_MAIN(Sim_program_test)
#include "test_sim_program.moc"
