#pragma once
// The line by the name the user gave it: a device server's address ("tcp://...",
// "rfc2217://...") opens a Tcp_link, any other name a Serial_link. The windows, the bus jobs
// and the exchange thread hold this and never ask which it is.

#include <memory>

#include "link/port_link.h"

namespace rz {

class Named_link : public Port_link {
public:
    Named_link();
    ~Named_link() override;

    Open_result open(const QString& device) override;
    void close() override;
    bool is_open() const override;
    Port_problem problem() const override;
    const QString& error_text() const override;
    std::chrono::milliseconds reopen_pause(int failures) const override;

    bool send(const std::string& request) override;
    std::string receive_reply(int timeout_ms) override;

private:
    // The link of the last name opened; none before the first open.
    std::unique_ptr<Port_link> link_;
    bool network_ = false;
};

} // namespace rz
