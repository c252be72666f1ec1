#pragma once
// The real line: a serial port at 19200 baud, no parity, 8 data bits, 1 stop bit, driven with
// blocking waits from the exchange thread (Reply_wait_link). The port lives in the thread that
// opened it.

#include <QString>

#include "link/reply_wait_link.h"
#include "link/serial_port.h"

namespace rz {

class Serial_link : public Reply_wait_link {
public:
    Serial_link();
    ~Serial_link() override;
    Serial_link(const Serial_link&) = delete;
    Serial_link& operator=(const Serial_link&) = delete;

    Open_result open(const QString& device) override;
    void close() override;
    bool is_open() const override;

private:
    Line_port& line_port() override { return port_; }

    Serial_port port_;
};

} // namespace rz
