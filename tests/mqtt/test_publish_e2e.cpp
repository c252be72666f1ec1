// raduzeze-bus publish between raduzeze-sim on the real line and a real mosquitto broker, seen
// by a subscriber as any consumer would see it: every address's reading as the simulator served
// it, changes in the order they were served and nothing when nothing changed, the status topic
// online and offline by the broker's last will, the current state back within 2 s of a broker's
// restart with one line on standard error per outage, and every broker that cannot be used
// refused at the start with status 2 before the line is touched.
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <csignal>
#include <memory>

#include "../e2e/bus_program.h"
#include "broker_process.h"
#include "core/live_texts.h"
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "subscriber.h"
#include "text_wait.h"

using namespace rz;
using namespace rz::test;

namespace {

constexpr int Wait_ms = 20000;
const QString Topic = "plant/line1";

QString Address_topic(int address) {
    return Topic + "/" + QString::number(address);
}

// The simulator's replies to one address, in order, as the log holds them.
std::vector<std::string> Replies_to(const Sim_process& sim, int address) {
    std::vector<std::string> replies;
    const QString head = ":" + QString::fromStdString(Address_part(address));
    for (const QString& line : sim.log_lines()) {
        if (!line.contains(" out ")) continue;
        const QString reply = line.section(' ', -1).replace("\\r\\n", "\r\n");
        if (reply.startsWith(head)) replies.push_back(reply.toStdString());
    }
    return replies;
}

// Each weight the simulator served to `address` (division code 5: step 5, two decimals) with
// the status byte of the status reply before it, as the monitor's cell shows them.
struct Served {
    QString weight;
    int status = 0;
};
std::vector<Served> Served_weights(const Sim_process& sim, int address) {
    std::vector<Served> served;
    int status = 0;
    for (const std::string& reply : Replies_to(sim, address)) {
        if (Reply_ok(reply, "07")) status = Reply_status_byte(reply);
        if (Reply_ok(reply, "0402"))
            served.push_back(
                {QString::fromStdString(Weight_text(Reply_register(reply, 0), 5, 2, status & 0x01))
                     .trimmed(),
                 status});
    }
    return served;
}

QJsonObject Json(const Message& message) {
    return QJsonDocument::fromJson(message.payload).object();
}

bool Has_topics(const std::vector<Message>& messages, const QStringList& topics) {
    for (const QString& topic : topics)
        if (std::none_of(messages.begin(), messages.end(),
                         [&](const Message& m) { return m.topic == topic; }))
            return false;
    return true;
}

QStringList Address_topics(int from, int to) {
    QStringList topics;
    for (int address = from; address <= to; ++address)
        topics << Address_topic(address);
    return topics;
}

// A reading as the simulator served it: its text, its value, two decimals, ok, its status.
void Check_weight(const QJsonObject& json, const Served& served) {
    QCOMPARE(json["weight"].toString(), served.weight);
    QCOMPARE(json["value"].toDouble(), served.weight.toDouble());
    QCOMPARE(json["decimals"].toInt(), 2);
    QCOMPARE(json["state"].toString(), QString("ok"));
    QCOMPARE(json["status"].toInt(), served.status);
    const QString time = json["time"].toString();
    const QDateTime when = QDateTime::fromString(time, Qt::ISODateWithMs);
    QVERIFY2(when.isValid() && time.contains('.'), qPrintable(time));
    QVERIFY2(time.endsWith('Z') || time.at(time.size() - 6) == '+' ||
                 time.at(time.size() - 6) == '-',
             qPrintable(time));
    QVERIFY(qAbs(when.msecsTo(QDateTime::currentDateTime())) < 600000);
}

// The bus of eight: 1 moving, 2, 4 to 7 resting, 3 overloaded, 8 silent.
QStringList Plant_options() {
    QStringList options{"--addr", "1-8",      "--pace", "19200",    "--wobble",
                        "1",      "--status", "3=0x40", "--silent", "8"};
    const int weights[] = {1234, 37, 0, 250, 4000, 90, 12};
    for (int address = 1; address <= 8; ++address) {
        options << "--div" << QString("%1=5").arg(address);
        if (address <= 7)
            options << "--weight" << QString("%1=%2").arg(address).arg(weights[address - 1]);
    }
    return options;
}

// The broker, the simulator, the program's settings and the publisher running over them.
struct Plant {
    Broker_process broker;
    Sim_process sim{Plant_options()};
    Program_folder folder{sim.link(), {1, 2, 3, 4, 5, 6, 7, 8}};
    Bus_process publisher;

    bool start(const QStringList& more = {}) {
        return broker.started() && sim.started() &&
               publisher.start(QStringList{"--settings", folder.path(), "publish", "--broker",
                                           broker.url(), "--bus", "line1", "--topic", "plant"} +
                               more);
    }
    QString err_path() { return publisher.dir.filePath("err"); }
};

} // namespace

class Test_publish_e2e : public QObject {
    Q_OBJECT
private slots:
    void every_address_is_published_as_served() {
        Plant plant;
        Subscriber live(plant.broker.port(), Topic + "/#");
        QVERIFY(live.subscribed(Wait_ms));
        // No heartbeat in this run: what comes, comes because it changed.
        QVERIFY(plant.start({"--heartbeat", "3600"}));
        QVERIFY2(live.wait_for([](const auto& m) { return Has_topics(m, Address_topics(1, 8)); },
                               Wait_ms),
                 qPrintable(QString::fromUtf8(Read(plant.err_path()))));
        // The moving weight shows up change after change.
        QVERIFY(live.wait_for(
            [](const std::vector<Message>& messages) {
                return std::count_if(messages.begin(), messages.end(), [](const Message& m) {
                           return m.topic == Address_topic(1);
                       }) >= 4;
            },
            Wait_ms));

        const std::vector<Message> status = live.of(Topic + "/status");
        QVERIFY(!status.empty());
        QCOMPARE(status.back().payload, QByteArray("online"));

        // Address 1: every change the simulator served (of the weight or of the status byte),
        // in the order served, each once; the last ones may still be on their way.
        QStringList published;
        for (const Message& message : live.of(Address_topic(1))) {
            const QJsonObject json = Json(message);
            published << json["weight"].toString() + " " + QString::number(json["status"].toInt());
        }
        QStringList changes;
        for (const Served& served : Served_weights(plant.sim, 1)) {
            const QString reading = served.weight + " " + QString::number(served.status);
            if (changes.isEmpty() || changes.last() != reading) changes << reading;
        }
        QVERIFY2(published.size() <= changes.size(), qPrintable(published.join(", ")));
        QCOMPARE(published, changes.mid(0, published.size()));

        // The resting ones: once, as served.
        for (int address : {2, 4, 5, 6, 7}) {
            const std::vector<Message> messages = live.of(Address_topic(address));
            QCOMPARE(messages.size(), std::size_t(1));
            const std::vector<Served> weights = Served_weights(plant.sim, address);
            QVERIFY(!weights.empty());
            Check_weight(Json(messages.front()), weights.back());
        }
        const QJsonObject overload = Json(live.of(Address_topic(3)).back());
        QCOMPARE(overload["weight"].toString(), QString("O - L"));
        QVERIFY(overload["value"].isNull());
        QCOMPARE(overload["state"].toString(), QString("overload"));
        QVERIFY(overload["status"].toInt() & 0x40);
        const QJsonObject silent = Json(live.of(Address_topic(8)).back());
        QCOMPARE(silent["weight"].toString(), QString("ERROR"));
        QCOMPARE(silent["state"].toString(), QString("error"));
        QVERIFY(silent["value"].isNull() && silent["status"].isNull());

        // A consumer that comes later finds every address retained.
        Subscriber late(plant.broker.port(), Topic + "/#");
        QVERIFY(late.wait_for(
            [](const auto& m) { return Has_topics(m, Address_topics(1, 8) << Topic + "/status"); },
            Wait_ms));
        for (const Message& message : late.messages()) {
            QVERIFY2(message.retained, qPrintable(message.topic));
            if (message.topic == Address_topic(2))
                Check_weight(Json(message), Served_weights(plant.sim, 2).back());
        }
    }

    void a_heartbeat_repeats_what_did_not_change() {
        Plant plant;
        Subscriber live(plant.broker.port(), Address_topic(2));
        QVERIFY(live.subscribed(Wait_ms));
        QVERIFY(plant.start({"--heartbeat", "1"}));
        QVERIFY(live.wait_for([](const auto& m) { return m.size() >= 3; }, Wait_ms));
        const std::vector<Message> beats = live.messages();
        for (std::size_t i = 1; i < beats.size(); ++i) {
            const QJsonObject before = Json(beats[i - 1]);
            const QJsonObject after = Json(beats[i]);
            QCOMPARE(after["weight"], before["weight"]);
            const qint64 apart =
                QDateTime::fromString(before["time"].toString(), Qt::ISODateWithMs)
                    .msecsTo(QDateTime::fromString(after["time"].toString(), Qt::ISODateWithMs));
            // The time is the latest pass's, so it moves on with each beat.
            QVERIFY2(apart > 0, qPrintable(QString::number(apart)));
        }
    }

    void the_status_says_offline_when_the_publisher_ends_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("exit_code"); // -1: killed, no status
        QTest::newRow("killed: the broker's last will") << int(SIGKILL) << -1;
        QTest::newRow("stopped: its own goodbye") << int(SIGTERM) << 128 + SIGTERM;
    }
    void the_status_says_offline_when_the_publisher_ends() {
        QFETCH(int, signal);
        QFETCH(int, exit_code);
        Plant plant;
        Subscriber live(plant.broker.port(), Topic + "/status");
        QVERIFY(live.subscribed(Wait_ms));
        QVERIFY(plant.start());
        QVERIFY(live.wait_for(
            [](const auto& m) { return !m.empty() && m.back().payload == "online"; }, Wait_ms));
        plant.publisher.process.signal(signal);
        QVERIFY(
            live.wait_for([](const auto& m) { return m.back().payload == "offline"; }, Wait_ms));
        const Bus_run run = plant.publisher.finish();
        QCOMPARE(run.exit_code, exit_code);
        if (exit_code >= 0) QCOMPARE(run.err, QString());
        // Retained: a consumer that comes now reads it too.
        Subscriber late(plant.broker.port(), Topic + "/status");
        QVERIFY(late.wait_for([](const auto& m) { return !m.empty(); }, Wait_ms));
        QCOMPARE(late.messages().back().payload, QByteArray("offline"));
    }

    void a_restarted_broker_has_the_state_within_two_seconds() {
        Plant plant;
        QVERIFY(plant.start());
        {
            Subscriber first(plant.broker.port(), Topic + "/#");
            QVERIFY(first.wait_for(
                [](const auto& m) { return Has_topics(m, Address_topics(1, 7)); }, Wait_ms));
        }
        for (int outage = 1; outage <= 2; ++outage) {
            plant.broker.stop();
            // Told once, however long the broker stays away.
            QVERIFY(Wait_for_text(plant.err_path(), "lost the broker " + plant.broker.url(),
                                  Wait_ms, outage));
            // The polling goes on without it.
            const std::size_t served_before = Replies_to(plant.sim, 1).size();
            QTRY_VERIFY_WITH_TIMEOUT(Replies_to(plant.sim, 1).size() > served_before + 4, Wait_ms);
            QVERIFY(plant.broker.start());
            QElapsedTimer back;
            back.start();
            Subscriber again(plant.broker.port(), Topic + "/#");
            QVERIFY2(again.wait_for(
                         [](const auto& m) {
                             return Has_topics(m, Address_topics(1, 7) << Topic + "/status");
                         },
                         2000),
                     qPrintable(QString("%1 ms after its return").arg(back.elapsed())));
            // What came back is the state now: the resting weights as served, the moving one
            // one that was served.
            Check_weight(Json(again.of(Address_topic(2)).back()),
                         Served_weights(plant.sim, 2).back());
            QStringList served;
            for (const Served& weight : Served_weights(plant.sim, 1))
                served << weight.weight;
            QVERIFY(served.contains(Json(again.of(Address_topic(1)).back())["weight"].toString()));
            QCOMPARE(again.of(Topic + "/status").back().payload, QByteArray("online"));
            QCOMPARE(Count_text(plant.err_path(), "lost the broker"), outage);
        }
    }

    void publishes_over_tls_with_a_login() {
        Broker_process broker({"weigher", "right", true});
        QVERIFY(broker.started());
        Sim_process sim({"--addr", "4", "--pace", "19200", "--div", "4=5", "--weight", "4=250"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {4});
        const QString password = folder.dir.filePath("password");
        Write(password, "right\n");
        // The consumer on the plain listener, with the same login.
        Subscriber live(broker.port(), Topic + "/#", "weigher", "right");
        QVERIFY(live.subscribed(Wait_ms));
        Bus_process publisher;
        QVERIFY(
            publisher.start({"--settings", folder.path(), "publish", "--broker", broker.tls_url(),
                             "--tls-ca", broker.certificate(), "--username", "weigher",
                             "--password-file", password, "--bus", "line1", "--topic", "plant"}));
        QVERIFY2(
            live.wait_for([](const auto& m) { return Has_topics(m, {Address_topic(4)}); }, Wait_ms),
            qPrintable(QString::fromUtf8(Read(publisher.dir.filePath("err")))));
        Check_weight(Json(live.of(Address_topic(4)).back()), Served_weights(sim, 4).back());
        publisher.process.signal(SIGTERM);
        QCOMPARE(publisher.finish().exit_code, 128 + SIGTERM);
        QVERIFY(
            live.wait_for([](const auto& m) { return m.back().payload == "offline"; }, Wait_ms));
    }

    void a_broker_that_cannot_be_used_ends_the_start_data() {
        QTest::addColumn<QStringList>("options"); // %plain and %login: the brokers' addresses
        QTest::addColumn<QString>("message");     // "*": anything between
        QTest::newRow("not an mqtt address") << QStringList{"--broker", "http://broker"}
                                             << "--broker: \"http://broker\" is not mqtt://";
        QTest::newRow("no host") << QStringList{"--broker", "mqtt://:1883"} << "names no host";
        QTest::newRow("nobody listening")
            << QStringList{"--broker", "%nobody"}
            << "cannot publish to the broker %nobody: connection refused";
        QTest::newRow("wrong password")
            << QStringList{"--broker", "%login",          "--username",
                           "weigher",  "--password-file", "%wrong"}
            << "cannot publish to the broker %login: the broker refused the connection: Connection "
               "Refused: not authorised.";
        QTest::newRow("no login") << QStringList{"--broker", "%login"}
                                  << "cannot publish to the broker %login: the broker refused the "
                                     "connection";
        QTest::newRow("TLS: a certificate from another authority")
            << QStringList{"--broker", "%tls", "--tls-ca", "%other_ca"}
            << "cannot publish to the broker %tls: *certificate verify failed";
        QTest::newRow("TLS: no CA file")
            << QStringList{"--broker", "%tls", "--tls-ca", "/nonexistent/ca.pem"}
            << "cannot read the CA file /nonexistent/ca.pem";
        QTest::newRow("no password file")
            << QStringList{"--broker", "%plain",          "--username",
                           "weigher",  "--password-file", "/nonexistent/pw"}
            << "cannot read the password file /nonexistent/pw";
        QTest::newRow("a name without its password")
            << QStringList{"--broker", "%plain", "--username", "weigher"}
            << "--username and --password-file go together";
        QTest::newRow("a wildcard in the bus name")
            << QStringList{"--broker", "%plain", "--bus", "line+1"}
            << "the bus name \"line+1\" holds a wildcard";
    }
    void a_broker_that_cannot_be_used_ends_the_start() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        Broker_process plain({"", "", true});
        Broker_process login({"weigher", "right", false});
        QVERIFY(plain.started() && login.started());
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        const QString wrong = folder.dir.filePath("password");
        Write(wrong, "wrong\n");
        const QString nobody = "mqtt://127.0.0.1:" + QString::number(Free_port());
        const QString other_ca = folder.dir.filePath("other.pem");
        QVERIFY(Make_certificate(other_ca, folder.dir.filePath("other.key")));
        const auto filled = [&](QString text) {
            return text.replace("%plain", plain.url())
                .replace("%login", login.url())
                .replace("%nobody", nobody)
                .replace("%wrong", wrong)
                .replace("%tls", plain.tls_url())
                .replace("%other_ca", other_ca);
        };
        QStringList arguments{"publish", "--bus", "line1"};
        for (const QString& option : options)
            arguments << filled(option);
        const Bus_run run = Run_bus(folder, arguments);
        QCOMPARE(run.exit_code, 2);
        // The message names the broker first; "*" stands for the library's own words between.
        qsizetype at = 0;
        for (const QString& part : filled(message).split('*')) {
            at = run.err.indexOf(part, at);
            QVERIFY2(at >= 0, qPrintable(run.err));
        }
        // Nothing reached the line.
        QCOMPARE(Requests(sim), QStringList());
    }
};

QTEST_GUILESS_MAIN(Test_publish_e2e)
#include "test_publish_e2e.moc"
