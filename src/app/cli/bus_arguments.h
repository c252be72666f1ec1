#pragma once
// The command line of raduzeze-bus: the options that say where the line is, one command and
// its own options. Everything is checked here, before the port is opened, so that a mistyped
// address or list reaches no instrument.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/language.h"

namespace rz {

// How raduzeze-bus ends.
inline constexpr int Exit_done = 0;
inline constexpr int Exit_differences = 1;
inline constexpr int Exit_usage = 2;
inline constexpr int Exit_failed = 3;
// Stopped by a signal: this plus its number, as a shell tells it (130 for Ctrl-C).
inline constexpr int Exit_signal_base = 128;

enum class Bus_command { None, Scan, Weights, Backup, Compare, Restore, Read, Write };

struct Bus_arguments {
    QString settings_folder; // --settings DIR
    QString port;            // --port DEVICE; empty: the one the settings name
    int timeout_ms = 0;      // --timeout MS; 0: the settings' own
    Bus_command command = Bus_command::None;
    std::vector<int> addresses;       // --addresses LIST; empty: the ticked ones
    int passes = 1;                   // weights --passes N
    QString dir;                      // --dir DIR
    QString file;                     // --file FILE
    int address = 0;                  // --address A
    std::optional<Language> language; // backup --language; none: the settings' language
    // read and write: the register console's request, checked here as the console checks it.
    std::optional<long long> reg;       // --register R, decimal or 0x hex
    long long count = 1;                // read --count N
    bool input = false;                 // --input: the input registers
    bool status = false;                // read --status: the status byte
    std::vector<long long> values;      // write --value V or V1,V2,...
    bool yes = false;                   // write --yes: no question
    bool help = false;
    bool version = false;
    QString error; // why the line is refused; empty when it is not
};

// The arguments after the program's name.
Bus_arguments Parse_bus_arguments(const QStringList& arguments);

QString Bus_usage();

} // namespace rz
