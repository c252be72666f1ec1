/*
 * Wraps a libmosquitto client that runs its own network thread, started by mosquitto_loop_start.
 * The callbacks run on that thread and reach the Subscriber through the userdata pointer. They
 * store the subscription acknowledgement and every message under mutex_, then wake changed_. The
 * test's thread blocks in subscribed() or wait_for() on that condition with a predicate, and reads
 * copies through messages() and of().
 */
#include "subscriber.h"

#include <chrono>
#include <mosquitto.h>

namespace rz::test {

namespace {

// Recovers the Subscriber from the userdata pointer given to mosquitto_new.
Subscriber* Of(void* object) {
    return static_cast<Subscriber*>(object);
}

} // namespace

Subscriber::Subscriber(int port, const QString& filter, const QString& user,
                       const QString& password)
    : filter_(filter.toUtf8()) {
    mosquitto_lib_init();
    // No client id (nullptr) and a clean session, with this as userdata for every callback.
    client_ = mosquitto_new(nullptr, true, this);
    mosquitto_connect_callback_set(client_, [](mosquitto* client, void* object, int code) {
        // Code 0 means the broker accepted the connection. The subscription, at QoS 1, is sent
        // from here each time that happens.
        if (code == 0) mosquitto_subscribe(client, nullptr, Of(object)->filter_.constData(), 1);
    });
    mosquitto_subscribe_callback_set(client_, [](mosquitto*, void* object, int, int, const int*) {
        Of(object)->acknowledged();
    });
    mosquitto_message_callback_set(client_,
                                   [](mosquitto*, void* object, const mosquitto_message* message) {
                                       Of(object)->received(*message);
                                   });
    if (!user.isEmpty())
        mosquitto_username_pw_set(client_, user.toUtf8().constData(),
                                  password.toUtf8().constData());
    // Keepalive is 30 s. A connection that never comes up shows as subscribed() returning false
    // after its wait.
    mosquitto_connect(client_, "127.0.0.1", port, 30);
    mosquitto_loop_start(client_);
}

Subscriber::~Subscriber() {
    // Disconnecting first lets the network thread end on its own. loop_stop with force false then
    // waits for it, so no callback can touch this object once it is destroyed.
    mosquitto_disconnect(client_);
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
}

void Subscriber::acknowledged() {
    {
        std::lock_guard lock(mutex_);
        subscribed_ = true;
    }
    // Notifying after the lock is released spares the woken waiter from blocking again on mutex_.
    changed_.notify_all();
}

void Subscriber::received(const mosquitto_message& message) {
    {
        std::lock_guard lock(mutex_);
        // The topic and payload are copied, with payloadlen giving the payload's size, so each
        // message outlives the buffer the callback was given.
        messages_.push_back(
            {QString::fromUtf8(message.topic),
             QByteArray(static_cast<const char*>(message.payload), message.payloadlen),
             message.retain});
    }
    changed_.notify_all();
}

bool Subscriber::subscribed(int ms) {
    std::unique_lock lock(mutex_);
    // The predicate form covers spurious wakeups and an acknowledgement that came before the wait
    // began.
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return subscribed_; });
}

bool Subscriber::wait_for(const std::function<bool(const std::vector<Message>&)>& done, int ms) {
    std::unique_lock lock(mutex_);
    // done runs while mutex_ is held and sees the live vector. It must not call messages() or
    // of(), which lock the same non-recursive mutex.
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done(messages_); });
}

std::vector<Message> Subscriber::messages() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can read it while the network thread keeps appending.
    return messages_;
}

std::vector<Message> Subscriber::of(const QString& topic) const {
    std::vector<Message> found;
    std::lock_guard lock(mutex_);
    for (const Message& message : messages_)
        if (message.topic == topic) found.push_back(message);
    return found;
}

} // namespace rz::test
