#pragma once
// The weights of a bus on an MQTT broker, through libmosquitto. Two threads of its own: the
// network thread, which runs the library's loop (reads, writes, keeps the connection alive)
// and connects again after a pause that grows from 0.1 s to 1 s, and the sender, which waits
// on the weight feed and publishes what is due. The network thread is ours rather than the
// library's own (mosquitto_loop_start) because the library's stops for good after a failed
// name lookup or TLS handshake on a reconnect, and counts its pauses in whole seconds growing
// to minutes, while a returning broker must have the current state within a couple of
// seconds. The exchange thread
// only fills the feed; nothing here ever waits on it, and nothing here makes it wait.
//
// Every address's reading goes to TOPIC/ADDRESS retained with QoS 1, when it changed and at
// least once a heartbeat; TOPIC/status holds "online" while connected, and the broker's last
// will puts "offline" there when the connection dies without a goodbye. While the broker is
// away nothing is queued beyond the feed's one reading per address; when it comes back, the
// whole current state goes out again.

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bus/broker_address.h"
#include "bus/weight_feed.h"

struct mosquitto;
struct mosquitto_message;

namespace rz {

struct Broker_settings {
    Broker_address address;
    QString username;
    QString password;
    QString ca_file; // TLS: the authority the broker's certificate must come from
    std::string client_id;
    std::string topic; // PREFIX/NAME: the readings go below it, the status in TOPIC/status
    std::chrono::milliseconds heartbeat{10000};
};

class Mqtt_publisher {
public:
    // `tell` gets one line when the broker goes away while running (on the network thread).
    Mqtt_publisher(Weight_feed& feed, Broker_settings settings,
                   std::function<void(const QString&)> tell);
    Mqtt_publisher(const Mqtt_publisher&) = delete;
    Mqtt_publisher& operator=(const Mqtt_publisher&) = delete;
    ~Mqtt_publisher();

    // Connects and waits, at most `answer`, for the broker to accept; then starts publishing.
    // The reason, naming nothing but the fault, when it did not: an address that does not
    // resolve, a refused connection, a refused login, a TLS failure.
    std::optional<QString> start(std::chrono::milliseconds answer);
    // Says "offline" on the status topic, waits a moment for the broker to have it, and
    // disconnects. Also by the destructor.
    void stop();

    // The network thread's callbacks.
    void connected(int code);
    void disconnected(int code);
    void published(int mid);
    void logged(int level, const char* text);

private:
    std::optional<QString> connect_first(std::chrono::milliseconds answer);
    void send_loop();
    void network_loop();
    // Waits `pause` unless the network thread is told to end first; false then.
    bool network_pause(std::chrono::milliseconds pause);
    void end_network();
    bool publish(const std::string& topic, const std::string& payload, int* mid = nullptr);
    std::string address_topic(int address) const;
    std::string status_topic() const { return settings_.topic + "/status"; }
    // What the library last logged as an error (OpenSSL's reason for a failed handshake).
    QString last_error() const;

    Weight_feed& feed_;
    const Broker_settings settings_;
    std::function<void(const QString&)> tell_;
    mosquitto* client_ = nullptr;
    std::thread network_;
    std::thread sender_;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<int> first_answer_; // CONNACK's code, or -1 for a connection lost before it
    int first_disconnect_code_ = 0;
    // Its own lock: the library logs from inside calls made while mutex_ is held.
    mutable std::mutex log_mutex_;
    std::string last_error_log_;
    int offline_mid_ = -1;
    bool offline_acknowledged_ = false;
    bool said_goodbye_ = false; // the DISCONNECT went out: the broker keeps the will to itself
    bool network_ending_ = false;

    std::atomic<bool> connected_ = false;
    std::atomic<bool> outage_told_ = false;
    std::atomic<int> in_flight_ = 0;
};

} // namespace rz
