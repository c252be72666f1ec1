#pragma once
// The instruments' side of the line, on a thread of its own so the reader can time-stamp
// request characters the moment they arrive while a reply is still going out. Requests are
// answered one at a time in the order they came: each waits for the end of its request on the
// line and the response delay, and its reply goes out character by character at line speed.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "sim/model/bus_model.h"
#include "wire_clock.h"

namespace rz::sim {

class Frame_log;
class Line_output;

struct Request {
    std::string line;    // ":" through CR LF
    Nanos first_arrival; // when its ":" was read from the line
};

class Responder {
public:
    Responder(Bus_model& bus, Wire_clock clock, Line_output& line, Frame_log& log);
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    void post(Request request);
    // Ends the thread; a reply being sent is broken off.
    void stop();

private:
    void run();
    void answer(const Request& request);
    // False when the wait was broken off by stop().
    bool wait_until(Nanos when);
    void transmit(const std::string& reply, Nanos start);

    Bus_model& bus_;
    Wire_clock clock_;
    Line_output& line_;
    Frame_log& log_;
    Nanos model_time_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace rz::sim
