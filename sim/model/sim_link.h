#pragma once
// The line to a simulated bus inside the process: a request goes to the bus model at once and
// its answer waits in an input buffer, as characters would wait in a port's input. Nothing
// waits for real; a wait that runs out moves the bus's simulated time on instead.

#include <string>
#include <string_view>
#include <vector>

#include "link/link.h"

namespace rz::sim {

class Bus_model;

class Sim_link : public rz::Link {
public:
    // Line time of one character at 19200 baud, 10 bits each.
    static constexpr double Seconds_per_char = 10.0 / 19200;

    explicit Sim_link(Bus_model& bus);

    bool send(const std::string& request) override;
    // The first complete line in the input that answers the request in hand, taking the
    // characters up to its LF; lines before it are passed over. Without one, every character
    // waiting is taken (as the wait would have) and the text is empty.
    std::string receive_reply(int timeout_ms) override;

    // A port that did not open: every send fails.
    void set_port_open(bool open) { port_open_ = open; }
    bool port_open() const { return port_open_; }

    // Every request sent, in order.
    const std::vector<std::string>& requests() const { return requests_; }
    void clear_requests() { requests_.clear(); }

    // Characters waiting in the input.
    const std::string& input() const { return input_; }
    // Puts characters on the line, as a late reply or noise would.
    void inject(std::string_view characters) { input_ += characters; }

    // Whether the bus's time follows the line: the characters sent and received and the
    // time-outs that ran out. On by default; off freezes the instruments' time.
    void set_clock_running(bool running) { clock_running_ = running; }
    // Simulated seconds that have passed on this line.
    double elapsed() const { return elapsed_; }

private:
    void pass_time(double seconds);

    Bus_model& bus_;
    std::string input_;
    std::vector<std::string> requests_;
    bool port_open_ = true;
    bool clock_running_ = true;
    double elapsed_ = 0;
};

} // namespace rz::sim
