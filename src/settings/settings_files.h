#pragma once
// prog.ini and Strum.ini on disk, in a given folder (see settings_location.h for which).
// Writes are atomic: a failed write leaves the old file as it was, and says why. An empty
// folder is no folder: nothing is read and every write fails.

#include <QLocale>
#include <QString>

#include "settings_format.h"

namespace rz {

// Nothing we read is longer than a few hundred bytes; a bigger file is read only this far.
inline constexpr qint64 Settings_read_limit = 64 * 1024;

inline constexpr char Prog_ini_name[] = "prog.ini";
inline constexpr char Strum_ini_name[] = "Strum.ini";

// The folder that holds the program, whatever the current directory is.
QString Program_folder();

struct Write_result {
    bool ok = false;
    QString error; // why the write failed; empty when it succeeded

    explicit operator bool() const { return ok; }
};

Write_result Write_settings_file(const QString& path, const std::string& text);

struct Prog_ini_load {
    Prog_ini_read read;   // the settings, and which of them took their defaults
    bool missing = false; // there was no prog.ini; one with the defaults was written
    QString read_error;   // prog.ini exists but could not be read; defaults are used
    Write_result created; // the writing of the default file, when it was missing
};

// A missing prog.ini is created with the defaults, in the language of the system's locale
// (Italian when it is Italian, English for any other); one that cannot be read is left alone.
// The locale is a parameter so that tests do not depend on the machine's.
Prog_ini_load Load_prog_ini(const QString& folder, const QLocale& system);
Write_result Save_prog_ini(const QString& folder, const Prog_settings& settings);

struct Strum_ini_load {
    Enabled_addresses enabled{}; // nothing enabled when the file is missing or unreadable
    bool missing = false;
    QString read_error;
};

Strum_ini_load Load_strum_ini(const QString& folder);
Write_result Save_strum_ini(const QString& folder, const Enabled_addresses& enabled);

} // namespace rz
