#pragma once
// One request line out, one reply line back. The monitor and the setup loop talk to the
// instruments only through this; the serial port and the in-process simulator implement it.

#include <chrono>
#include <optional>
#include <string>

namespace rz {

class Line_tap;

class Link {
public:
    virtual ~Link() = default;

    // Writes the whole request line in one go, first dropping whatever still waits in the
    // input (late replies to earlier requests); the same request again right after a time-out
    // first lets that request's late reply pass. False when the port is not open or the write
    // failed: the caller abandons its step.
    virtual bool send(const std::string& request) = 0;

    // Collects the reply line to the request in hand, ":" through CR LF, within timeout_ms
    // from the end of the request on the line (from the call when nothing was sent), where
    // the reply time counts from too. Characters before ":" are dropped, and so is a complete line
    // that answers another request (Match_reply): the wait goes on for the right one. Empty text
    // when the time runs out first. Characters after the reply stay in the input for the next call.
    virtual std::string receive_reply(int timeout_ms) = 0;

    // The request last sent, whether or not it went out whole: the reply is matched against
    // it, and it is the frame in hand when something goes wrong.
    const std::string& request_in_hand() const { return request_in_hand_; }

    // From the end of the request on the line to the last character of its reply, for the
    // reply last collected; none after a time-out, or where the link cannot tell.
    std::optional<std::chrono::microseconds> reply_time() const { return reply_time_; }

    // Where every frame in and out is recorded; none by default. The tap outlives the link.
    void set_tap(Line_tap* tap) { tap_ = tap; }

protected:
    std::string request_in_hand_;
    std::optional<std::chrono::microseconds> reply_time_;
    Line_tap* tap_ = nullptr;
};

// One exchange: send, then collect the reply. No value when the request could not be sent.
inline std::optional<std::string> Exchange(Link& link, const std::string& request, int timeout_ms) {
    if (!link.send(request)) return std::nullopt;
    return link.receive_reply(timeout_ms);
}

} // namespace rz
