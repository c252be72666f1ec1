// The publish command: the monitor's polling cycle until stopped, every reading handed to the
// weight feed and published to an MQTT broker by threads of the publisher's own. The broker is
// reached before the line is opened, so a wrong address, a refused login or a TLS failure ends
// the command at once with status 2; once running, the polling never waits for the broker.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include "app/cli/bus_commands.h"
#include "app/cli/bus_output.h"
#include "app/cli/polling_passes.h"
#include "bus/mqtt_publisher.h"

namespace rz {

namespace {

// How long the broker may take to accept the connection at the start.
constexpr std::chrono::seconds Broker_answer{10};

// The settings of the broker from the arguments; the reason when they are refused.
QString Broker_from(const Bus_arguments& arguments, Broker_settings& settings) {
    settings.address = Parse_broker_address(arguments.broker, !arguments.tls_ca.isEmpty());
    if (!settings.address.error.isEmpty()) return "--broker: " + settings.address.error;
    const QString prefix = arguments.topic.isEmpty() ? QStringLiteral("raduzeze") : arguments.topic;
    if (const QString fault = Topic_part_fault(prefix, true); !fault.isEmpty())
        return "--topic \"" + prefix + "\" " + fault;
    const QString name =
        arguments.bus_name.isEmpty() ? QSysInfo::machineHostName() : arguments.bus_name;
    if (const QString fault = Topic_part_fault(name, false); !fault.isEmpty())
        return "the bus name \"" + name + "\" " + fault +
               (arguments.bus_name.isEmpty() ? ": give --bus NAME" : "");
    settings.topic = (prefix + '/' + name).toStdString();
    // Unique on the broker, or two publishers of one bus would keep throwing each other off.
    settings.client_id =
        QString("raduzeze-%1-%2").arg(name).arg(QCoreApplication::applicationPid()).toStdString();
    settings.heartbeat = std::chrono::seconds(arguments.heartbeat_s);
    settings.username = arguments.username;
    if (!arguments.password_file.isEmpty()) {
        QFile file(arguments.password_file);
        if (!file.open(QIODevice::ReadOnly))
            return "cannot read the password file " + arguments.password_file + ": " +
                   file.errorString();
        settings.password = QString::fromUtf8(file.readLine()).remove('\n').remove('\r');
    }
    if (!arguments.tls_ca.isEmpty()) {
        QFile file(arguments.tls_ca);
        if (!file.open(QIODevice::ReadOnly))
            return "cannot read the CA file " + arguments.tls_ca + ": " + file.errorString();
        settings.ca_file = QFileInfo(arguments.tls_ca).absoluteFilePath();
    }
    return {};
}

std::int64_t Now_ms() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

int Run_publish(const Bus_arguments& arguments, const Bus_line& line) {
    const std::vector<int> addresses =
        arguments.addresses.empty() ? line.ticked_addresses() : arguments.addresses;
    if (addresses.empty())
        return Refuse_usage("no address is ticked in Strum.ini: give --addresses LIST");
    Broker_settings settings;
    if (const QString refused = Broker_from(arguments, settings); !refused.isEmpty())
        return Refuse_usage(refused);
    const QString broker = settings.address.text();

    Weight_feed feed;
    Mqtt_publisher publisher(feed, settings,
                             [](const QString& line_text) { Print_message(line_text); });
    if (const std::optional<QString> failure = publisher.start(Broker_answer)) {
        Print_message("cannot publish to the broker " + broker + ": " + *failure);
        return Exit_usage;
    }

    Polling_passes::Hooks hooks;
    hooks.after_pass = [&feed](const std::vector<Pass_cell>&) {
        feed.pass_ended();
        return true;
    };
    Named_link link;
    Polling_passes passes(link, line, addresses, 0, hooks);
    passes.set_reading_hook(
        [&feed](const Instrument_reading& reading) { feed.update(reading, Now_ms()); });
    Stepping_loop loop(passes.job());
    QString reason;
    const bool opened = Run_on_line(line, link, loop, &reason);
    publisher.stop();
    if (!opened) {
        Print_message("cannot open " + line.device + ": " + reason);
        return Exit_usage;
    }
    return Exit_done;
}

} // namespace rz
