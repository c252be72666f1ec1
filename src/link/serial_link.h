#pragma once
// The real line: a QSerialPort at 19200 baud, no parity, 8 data bits, 1 stop bit.
// A wait for a reply runs a local event loop that wakes on incoming characters or on the
// time-out, so the window stays usable and the process sleeps while the line is quiet.

#include <QObject>
#include <QSerialPort>
#include <QString>

#include "link/link.h"
#include "link/wake_threshold.h"

class QEventLoop;

namespace rz {

class Serial_link : public QObject, public Link {
    Q_OBJECT
public:
    enum class Open_result { Opened, Wrong_port, Failed };

    explicit Serial_link(QObject* parent = nullptr);
    ~Serial_link() override;

    Open_result open(const QString& device);
    void close();
    bool is_open() const { return port_.isOpen(); }
    QString error_text() const { return port_.errorString(); }

    bool send(const std::string& request) override;
    std::string receive_reply(int timeout_ms) override;

    // Ends a wait in progress at once, as if its time had run out.
    void abort_wait();
    bool waiting() const { return wait_loop_ != nullptr; }

private:
    bool drain_into(class Reply_collector& collector);
    void wait_for_reply(Reply_collector& collector, int timeout_ms);
    void wake_after(std::size_t characters);
    bool write_now(const std::string& request);
    void on_error(QSerialPort::SerialPortError error);

    QSerialPort port_;
    QEventLoop* wait_loop_ = nullptr;
    Wake_threshold wake_threshold_;
};

} // namespace rz
