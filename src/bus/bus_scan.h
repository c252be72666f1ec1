#pragma once
// Finding the instruments on the bus: every address in turn is asked for its status, the
// monitor's own request, with the monitor's time-out; one that answers is asked its software
// version (again, a few times, while the reply is lost or spoilt). The addresses that gave
// nothing or a spoilt reply are asked once more at the end: one lost reply on a noisy line
// must not hide an instrument. One address a step, so the loop that runs it can publish its
// progress and take a cancel between two addresses: the address in hand always finishes.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "link/link.h"

namespace rz {

struct Found_instrument {
    int address = 0;
    // As the setup window shows it ("1.23"); empty when the version could not be read.
    std::string version;
    bool operator==(const Found_instrument&) const = default;
};

class Bus_scan {
public:
    Bus_scan(Link& link, int timeout_ms) : link_(link), timeout_ms_(timeout_ms) {}

    // The next address; false, with nothing sent, once all were asked or the scan was
    // cancelled.
    bool step();
    // Any thread.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    bool finished() const {
        return cancelled_ || line_failed_ || (next_ > Bus_size && missed_.empty());
    }
    // A request could not be sent (the port is not open or went away): the scan ended there
    // and what it found says nothing about the bus.
    bool line_failed() const { return line_failed_; }

    // The address the last step asked (0 before the first).
    int address_in_hand() const { return in_hand_; }
    // The silent addresses are being asked again.
    bool asking_again() const { return next_ > Bus_size; }
    // In the order of their addresses.
    const std::vector<Found_instrument>& found() const { return found_; }
    // Requests that went out, for the loop's count of exchanges.
    int exchanges() const { return exchanges_; }

private:
    std::optional<std::string> ask(int address, std::string_view function, std::string_view data);
    // False when the address gave nothing or a spoilt reply.
    bool look_at(int address);

    Link& link_;
    const int timeout_ms_;
    int next_ = 1;
    int in_hand_ = 0;
    // Addresses of the first round that gave nothing or a spoilt reply, asked again after it.
    std::vector<int> missed_;
    std::atomic<bool> cancelled_ = false;
    bool line_failed_ = false;
    std::vector<Found_instrument> found_;
    int exchanges_ = 0;
};

} // namespace rz
