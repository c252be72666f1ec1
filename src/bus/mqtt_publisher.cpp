#include "bus/mqtt_publisher.h"

#include <cerrno>
#include <cstring>
#include <mosquitto.h>

namespace rz {

namespace {

// QoS 1 messages sent and not yet acknowledged, at most: beyond them a slow broker gets no
// more until it catches up, and the readings wait in the feed, each replaced by the next.
constexpr int Max_in_flight = 128;
// The broker's keep-alive: a publisher cut off the network is declared offline after about
// one and a half of it.
constexpr int Keepalive_s = 10;
constexpr std::chrono::milliseconds First_pause{100};
constexpr std::chrono::milliseconds Longest_pause{1000};
// How long a goodbye may take: the "offline" acknowledged, the DISCONNECT written.
constexpr std::chrono::milliseconds Goodbye_wait{2000};

Mqtt_publisher* Of(void* object) {
    return static_cast<Mqtt_publisher*>(object);
}

void On_connect(mosquitto*, void* object, int code) {
    Of(object)->connected(code);
}
void On_disconnect(mosquitto*, void* object, int code) {
    Of(object)->disconnected(code);
}
void On_publish(mosquitto*, void* object, int mid) {
    Of(object)->published(mid);
}
void On_log(mosquitto*, void* object, int level, const char* text) {
    Of(object)->logged(level, text);
}

// The library's words without their full stop, since ours go on after them.
QString Library_error(int code) {
    QString text = QString::fromUtf8(mosquitto_strerror(code));
    if (text.endsWith('.')) text.chop(1);
    return text;
}

} // namespace

Mqtt_publisher::Mqtt_publisher(Weight_feed& feed, Broker_settings settings,
                               std::function<void(const QString&)> tell)
    : feed_(feed), settings_(std::move(settings)), tell_(std::move(tell)) {}

Mqtt_publisher::~Mqtt_publisher() {
    stop();
}

std::string Mqtt_publisher::address_topic(int address) const {
    return settings_.topic + "/" + std::to_string(address);
}

std::optional<QString> Mqtt_publisher::start(std::chrono::milliseconds answer) {
    std::optional<QString> failure = connect_first(answer);
    // Nothing more is tried, or told, for a broker refused at the start.
    if (failure) stop();
    return failure;
}

std::optional<QString> Mqtt_publisher::connect_first(std::chrono::milliseconds answer) {
    static std::once_flag library;
    std::call_once(library, [] { mosquitto_lib_init(); });
    client_ = mosquitto_new(settings_.client_id.c_str(), true, this);
    if (!client_) return "cannot make an MQTT client: " + QString::fromLocal8Bit(strerror(errno));
    mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    // Our own thread runs the loop: a publish from the sender only queues and wakes it.
    mosquitto_threaded_set(client_, true);
    mosquitto_connect_callback_set(client_, On_connect);
    mosquitto_disconnect_callback_set(client_, On_disconnect);
    mosquitto_publish_callback_set(client_, On_publish);
    mosquitto_log_callback_set(client_, On_log);
    const std::string offline = "offline";
    mosquitto_will_set(client_, status_topic().c_str(), static_cast<int>(offline.size()),
                       offline.data(), 1, true);
    if (!settings_.username.isEmpty())
        mosquitto_username_pw_set(client_, settings_.username.toUtf8().constData(),
                                  settings_.password.toUtf8().constData());
    if (settings_.address.tls) {
        const QByteArray ca = settings_.ca_file.toLocal8Bit();
        const int code =
            mosquitto_tls_set(client_, ca.isEmpty() ? nullptr : ca.constData(),
                              ca.isEmpty() ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
        if (code != MOSQ_ERR_SUCCESS) return "the TLS settings are refused: " + Library_error(code);
    }
    const int code = mosquitto_connect(client_, settings_.address.host.toUtf8().constData(),
                                       settings_.address.port, Keepalive_s);
    if (code != MOSQ_ERR_SUCCESS) {
        const int error = errno;
        if (code == MOSQ_ERR_ERRNO) return QString::fromLocal8Bit(strerror(error)).toLower();
        if (code == MOSQ_ERR_EAI) return QStringLiteral("the host name is not known");
        const QString logged = last_error();
        if (code == MOSQ_ERR_TLS)
            return "the TLS handshake failed" + (logged.isEmpty() ? QString() : ": " + logged);
        return Library_error(code);
    }
    network_ = std::thread([this] { network_loop(); });
    std::unique_lock lock(mutex_);
    if (!answered_.wait_for(lock, answer, [this] { return first_answer_.has_value(); }))
        return QString("no answer from the broker in %1 s").arg(answer.count() / 1000.0);
    if (*first_answer_ == 0) {
        lock.unlock();
        sender_ = std::thread([this] { send_loop(); });
        return std::nullopt;
    }
    if (*first_answer_ > 0)
        return "the broker refused the connection: " +
               QString::fromUtf8(mosquitto_connack_string(*first_answer_));
    const QString logged = last_error();
    return "the connection failed before the broker answered: " +
           Library_error(first_disconnect_code_) +
           (logged.isEmpty() ? QString() : " (" + logged + ")");
}

void Mqtt_publisher::stop() {
    if (!client_) return;
    feed_.close();
    if (sender_.joinable()) sender_.join();
    if (connected_) {
        // A clean goodbye keeps the will to the broker, so the status is said here.
        const std::string offline = "offline";
        int mid = -1;
        // Held across the publish: its acknowledgement cannot be heard before its number is
        // known.
        std::unique_lock lock(mutex_);
        offline_acknowledged_ = false;
        if (publish(status_topic(), offline, &mid)) {
            offline_mid_ = mid;
            answered_.wait_for(lock, Goodbye_wait, [this] { return offline_acknowledged_; });
        }
        lock.unlock();
        mosquitto_disconnect(client_);
        lock.lock();
        answered_.wait_for(lock, Goodbye_wait, [this] { return said_goodbye_; });
    }
    end_network();
    mosquitto_destroy(client_);
    client_ = nullptr;
}

void Mqtt_publisher::end_network() {
    {
        std::lock_guard lock(mutex_);
        network_ending_ = true;
    }
    answered_.notify_all();
    if (network_.joinable()) network_.join();
}

bool Mqtt_publisher::network_pause(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return !answered_.wait_for(lock, pause, [this] { return network_ending_; });
}

void Mqtt_publisher::network_loop() {
    std::chrono::milliseconds pause = First_pause;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (network_ending_ || said_goodbye_) return;
        }
        const int code = mosquitto_loop(client_, 1000, 1);
        if (code == MOSQ_ERR_SUCCESS) {
            if (connected_) pause = First_pause;
            continue;
        }
        // A TLS handshake that fails ends the loop without a disconnect to tell of it.
        {
            std::lock_guard lock(mutex_);
            if (!first_answer_) {
                first_answer_ = -1;
                first_disconnect_code_ = code;
            }
        }
        answered_.notify_all();
        // The connection is gone (or was refused): connect again after a pause that grows,
        // but never past a second, so a broker that returns gets the state soon.
        if (!network_pause(pause)) return;
        pause = std::min(pause * 2, Longest_pause);
        mosquitto_reconnect(client_);
    }
}

void Mqtt_publisher::connected(int code) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = !first_answer_;
        if (first) first_answer_ = code;
    }
    answered_.notify_all();
    if (code != 0) {
        // At the start, the refusal is start()'s to tell.
        if (!first && !outage_told_.exchange(true) && tell_)
            tell_("the broker " + settings_.address.text() + " refused the connection: " +
                  QString::fromUtf8(mosquitto_connack_string(code)) + "; trying again");
        return;
    }
    // What was in flight went with the connection: the library sends it again or drops it,
    // and a count that only grew would stop the publishing for good.
    in_flight_ = 0;
    connected_ = true;
    outage_told_ = false;
    publish(status_topic(), "online");
    // A broker that was away may have lost every retained reading: all of them go again.
    feed_.republish_all();
}

void Mqtt_publisher::disconnected(int code) {
    const bool was_connected = connected_.exchange(false);
    {
        std::lock_guard lock(mutex_);
        if (!first_answer_) {
            first_answer_ = -1;
            first_disconnect_code_ = code;
        }
        if (code == 0) said_goodbye_ = true;
    }
    answered_.notify_all();
    if (code != 0 && was_connected && !outage_told_.exchange(true) && tell_)
        tell_("lost the broker " + settings_.address.text() + ": " + Library_error(code) +
              "; the polling goes on, connecting again");
}

void Mqtt_publisher::published(int mid) {
    --in_flight_;
    {
        std::lock_guard lock(mutex_);
        if (mid == offline_mid_) offline_acknowledged_ = true;
    }
    answered_.notify_all();
}

void Mqtt_publisher::logged(int level, const char* text) {
    if (level != MOSQ_LOG_ERR || !text) return;
    std::lock_guard lock(log_mutex_);
    last_error_log_ = text;
}

QString Mqtt_publisher::last_error() const {
    std::lock_guard lock(log_mutex_);
    return QString::fromStdString(last_error_log_);
}

bool Mqtt_publisher::publish(const std::string& topic, const std::string& payload, int* mid) {
    ++in_flight_;
    const int code = mosquitto_publish(client_, mid, topic.c_str(),
                                       static_cast<int>(payload.size()), payload.data(), 1, true);
    if (code == MOSQ_ERR_SUCCESS) return true;
    --in_flight_;
    return false;
}

void Mqtt_publisher::send_loop() {
    using Clock = Weight_feed::Clock;
    const std::chrono::milliseconds heartbeat = settings_.heartbeat;
    for (;;) {
        const Clock::time_point until =
            std::min(feed_.next_heartbeat(heartbeat), Clock::now() + heartbeat);
        if (!feed_.wait(until)) return;
        // While away or behind, the readings wait in the feed; a connection republishes all.
        if (!connected_ || in_flight_ >= Max_in_flight) continue;
        for (const Feed_entry& entry : feed_.take(Clock::now(), heartbeat)) {
            const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.time_ms);
            if (!publish(address_topic(entry.reading.address), Feed_payload(entry.reading, time)))
                feed_.put_back(entry.reading.address);
        }
    }
}

} // namespace rz
