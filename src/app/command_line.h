#pragma once
// The program's command line: --help, --version and --settings DIR, checked before any
// window system is touched, so that a mistyped option over SSH gets its message, not an abort
// for want of a display.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace rz {

struct Command_line {
    QString settings_folder; // --settings DIR; empty when not given
    bool text_only = false;  // --help or --version: answered in the terminal
    QString error;           // why the arguments are refused; empty when they are not
};

// Reads the arguments as the program received them (program name first). The window system's
// own options (-platform, -style, ...) are let through for the application to take.
Command_line Check_command_line(const QStringList& arguments);

// Prints --help or --version and ends the program with status 0.
[[noreturn]] void Print_and_exit(const QCoreApplication& application);

} // namespace rz
