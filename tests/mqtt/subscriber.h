#pragma once
// A subscriber for the tests, on libmosquitto as any consumer of the weights would be: every
// message under a topic filter, retained or live, kept in the order it came.

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace rz::test {

struct Message {
    QString topic;
    QByteArray payload;
    bool retained = false;
};

class Subscriber {
public:
    // Connected (with the login, when given) and subscribed to `filter` once subscribed() says so.
    Subscriber(int port, const QString& filter, const QString& user = {},
               const QString& password = {});
    ~Subscriber();
    Subscriber(const Subscriber&) = delete;
    Subscriber& operator=(const Subscriber&) = delete;

    bool subscribed(int ms);
    // True once the messages so far satisfy `done`; false after `ms` without.
    bool wait_for(const std::function<bool(const std::vector<Message>&)>& done, int ms);
    std::vector<Message> messages() const;
    // The messages of one topic, in order.
    std::vector<Message> of(const QString& topic) const;

    void received(const mosquitto_message& message);
    void acknowledged();

private:
    mosquitto* client_ = nullptr;
    QByteArray filter_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> messages_;
    bool subscribed_ = false;
};

} // namespace rz::test
