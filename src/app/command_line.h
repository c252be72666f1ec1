#pragma once
// The program's command line: --help, --version and --settings DIR.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace rz {

struct Command_line {
    QString settings_folder; // --settings DIR; empty when not given
};

// True when the arguments parse and ask for --help or --version: those are answered without
// a window system, so they work in a terminal with no display.
bool Asks_for_text_only(const QStringList& arguments);

// Parses the application's arguments. --help and --version print their text and end the
// program, as does an unknown option (with its message, status 1).
Command_line Read_command_line(const QCoreApplication& application);

} // namespace rz
