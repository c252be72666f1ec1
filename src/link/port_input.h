#pragma once
// The port's input as the reply wait reads it. On Unix the wait and the reads go straight to
// the terminal's descriptor (poll, read) on the exchange thread, and QSerialPort only opens,
// configures and closes the port: its own path for a read (socket notifiers switched off and
// on, a ring buffer, a readyRead signal, its timers) cost more than the exchange itself.
// Elsewhere the port's blocking waits stand in. Either way a wait sleeps until the characters
// the reply still needs can be read, the terminal's wake threshold set to them, so the thread
// wakes once for the end of a reply rather than once a character.

#include <QString>
#include <chrono>
#include <string>

#include "link/wake_threshold.h"

class QSerialPort;

namespace rz {

class Port_input {
public:
    enum class Wait { Ready, Timed_out, Gone };

    // The port is open and stays open as long as this lives.
    explicit Port_input(QSerialPort& port);

    // Drops what waits in the driver: a reply that came after its time-out.
    void drop();
    // Appends every character that has arrived; false when the device went away.
    bool take(std::string& into);
    // Sleeps until at least `characters` can be taken, the deadline passes or the device goes.
    Wait wait(std::size_t characters, std::chrono::steady_clock::time_point deadline);
    // The system's words for the loss.
    const QString& error_text() const { return error_text_; }

private:
    QSerialPort& port_;
    Wake_threshold threshold_; // Unix only
    QString error_text_;
    bool hung_up_ = false; // the wait saw the line hang up: a read that finds nothing ends it
};

} // namespace rz
