/*
 * Builds the JSON text published for a reading and holds the hand-off between the exchange thread
 * and the publisher. The exchange thread calls update for each reading and pass_ended after each
 * pass; the publisher loops on wait, take, and put_back for an entry it could not send. Every slot
 * sits under one mutex, and the condition variable wakes the publisher on pass_ended_ or closed_.
 */
#include "bus/weight_feed.h"

#include <QString>
#include <algorithm>

#include "bus/weight_recording.h"

namespace rz {

namespace {

std::string Trimmed(const std::string& text) {
    // Only spaces count as padding; text of spaces alone gives an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// JSON's string: the cell texts are plain ASCII, but a quote or a control character must
// never break the payload.
std::string Json_string(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += QString::asprintf("\\u%04x", c).toStdString();
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// The weight as a JSON number with the decimals the cell shows ("61.70" stays 61.70): written
// again from its value, since JSON refuses what a cell might hold, such as "-.5" or "007".
std::string Json_number(const std::string& weight) {
    const auto point = weight.find('.');
    // Decimals come from the text after the point: "61.70" gives 2, so the number is written as
    // 61.70 and not 61.7.
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(weight.size() - point - 1);
    return QString::number(QString::fromStdString(weight).toDouble(), 'f', decimals).toStdString();
}

} // namespace

std::string Feed_state(const Instrument_reading& reading) {
    if (!reading.status) return "error";
    const int status = *reading.status;
    // The bits are tested in this order, so a byte with both 0x10 and 0x40 reads as underload.
    if (status & 0x10) return "underload";
    if (status & 0x20) return "out_of_range";
    if (status & 0x40) return "overload";
    return "ok";
}

std::string Feed_payload(const Instrument_reading& reading, const QDateTime& time) {
    // The same instant with a fixed offset, so the ISO text carries that offset.
    const QDateTime local = time.toOffsetFromUtc(time.offsetFromUtc());
    const std::string state = Feed_state(reading);
    // A numeric text under a non-ok state still gives a null value.
    const std::optional<std::string> weight =
        state == "ok" ? Cell_weight(reading.text) : std::nullopt;
    std::string json = "{\"time\":" + Json_string(local.toString(Qt::ISODateWithMs).toStdString());
    json += ",\"weight\":" + Json_string(Trimmed(reading.text));
    json += ",\"value\":" + (weight ? Json_number(*weight) : std::string("null"));
    json += ",\"decimals\":" + std::to_string(reading.decimals);
    json += ",\"state\":" + Json_string(state);
    json +=
        ",\"status\":" + (reading.status ? std::to_string(*reading.status) : std::string("null"));
    return json + "}";
}

void Weight_feed::update(const Instrument_reading& reading, std::int64_t time_ms) {
    if (reading.address < 1 || reading.address > Bus_size) return;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_.at(static_cast<std::size_t>(reading.address));
    // The same reading again refreshes its time without making it due; it goes out again only at
    // its heartbeat, with the newest time.
    if (!slot.held || !(slot.entry.reading == reading)) slot.due = true;
    slot.held = true;
    slot.entry = {reading, time_ms};
}

void Weight_feed::pass_ended() {
    {
        std::lock_guard lock(mutex_);
        // The flag is set under the lock so that the predicate in wait sees it even when the
        // notify comes before the publisher waits.
        pass_ended_ = true;
    }
    woken_.notify_one();
}

void Weight_feed::republish_all() {
    {
        std::lock_guard lock(mutex_);
        for (Slot& slot : slots_)
            slot.due = slot.held;
        pass_ended_ = true;
    }
    woken_.notify_one();
}

void Weight_feed::close() {
    {
        std::lock_guard lock(mutex_);
        // closed_ is never cleared, so every later wait returns false at once.
        closed_ = true;
    }
    woken_.notify_all();
}

bool Weight_feed::wait(Clock::time_point until) {
    std::unique_lock lock(mutex_);
    // The predicate keeps a spurious wakeup from ending the wait early; a pass that ended before
    // the call ends it at once.
    woken_.wait_until(lock, until, [this] { return pass_ended_ || closed_; });
    // Cleared on every return, so one ended pass wakes the publisher once.
    pass_ended_ = false;
    return !closed_;
}

std::vector<Feed_entry> Weight_feed::take(Clock::time_point now,
                                          std::chrono::milliseconds heartbeat) {
    std::vector<Feed_entry> entries;
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        // sent starts at the clock's epoch, so a slot's first take never waits for its heartbeat.
        // With a heartbeat of 10 s, an unchanged reading sent at t goes out again at t + 10 s.
        if (!slot.held || (!slot.due && now - slot.sent < heartbeat)) continue;
        entries.push_back(slot.entry);
        slot.due = false;
        slot.sent = now;
    }
    return entries;
}

void Weight_feed::put_back(int address) {
    if (address < 1 || address > Bus_size) return;
    std::lock_guard lock(mutex_);
    // sent keeps the time take gave it; due alone makes the next take pick it up.
    slots_.at(static_cast<std::size_t>(address)).due = true;
}

Weight_feed::Clock::time_point
Weight_feed::next_heartbeat(std::chrono::milliseconds heartbeat) const {
    std::lock_guard lock(mutex_);
    Clock::time_point next = Clock::time_point::max();
    for (const Slot& slot : slots_)
        if (slot.held) next = std::min(next, slot.sent + heartbeat);
    return next;
}

} // namespace rz
