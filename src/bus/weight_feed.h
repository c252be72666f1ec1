#pragma once
// The latest reading of every address, handed from the exchange thread to the thread that
// publishes them. It holds one reading per address and nothing more: while the publisher is
// slow or its broker away, a newer reading replaces the one not yet sent, so what waits never
// grows and what goes out at last is the current state. The exchange thread only ever takes
// the lock for a copy of one reading; it never waits for the publisher.

#include <QDateTime>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "bus/instrument_reading.h"
#include "core/shared_state.h"

namespace rz {

// The JSON text of a reading taken at `time`: time (ISO 8601 with milliseconds and the
// offset), weight (the cell's text without its padding), value (the weight as a number, null
// for a state or an error), decimals, state and status (the byte, null without an answer).
std::string Feed_payload(const Instrument_reading& reading, const QDateTime& time);
// "ok" for a weight; "underload", "out_of_range" or "overload" for the status bits 0x10,
// 0x20 and 0x40 (the first deciding, as the cell's text does); "error" once the instrument
// stopped answering.
std::string Feed_state(const Instrument_reading& reading);

struct Feed_entry {
    Instrument_reading reading;
    std::int64_t time_ms = 0; // since the epoch: when the pass read it
};

class Weight_feed {
public:
    using Clock = std::chrono::steady_clock;

    // The exchange thread: an address's reading, read at `time_ms`.
    void update(const Instrument_reading& reading, std::int64_t time_ms);
    // The exchange thread: a pass ended; the publisher takes what changed.
    void pass_ended();

    // Any thread: everything held is due again (the broker came back, knowing nothing).
    void republish_all();
    // Any thread: ends every wait, now and later.
    void close();

    // The publisher: waits until a pass ended or everything is due, or until `until`; false
    // once closed.
    bool wait(Clock::time_point until);
    // The publisher: the readings that changed since they were last taken, and those not
    // taken for `heartbeat`; from now on they count as sent.
    std::vector<Feed_entry> take(Clock::time_point now, std::chrono::milliseconds heartbeat);
    // The publisher: this address's reading could not go out; it is due again.
    void put_back(int address);
    // When the next heartbeat falls due; far away while nothing was read.
    Clock::time_point next_heartbeat(std::chrono::milliseconds heartbeat) const;

private:
    struct Slot {
        bool held = false;
        bool due = false;
        Feed_entry entry;
        Clock::time_point sent{};
    };

    mutable std::mutex mutex_;
    std::condition_variable woken_;
    std::array<Slot, Bus_size + 1> slots_{};
    bool pass_ended_ = false;
    bool closed_ = false;
};

} // namespace rz
