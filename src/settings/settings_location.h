#pragma once
// Where prog.ini, Strum.ini and ports.ini live, decided once at start-up and then used by
// everything that reads or writes them.
//
// An installed program (its folder a `bin` beside the `share` files the install rules put
// there, wherever that prefix was unpacked; on Windows, the folder the installer put the
// program and its uninstaller in) keeps them in the user's configuration folder,
// filled at first with copies of the files found beside the program, whoever runs it: root
// can write /usr/bin, and files left there would belong to no package and reach every new
// user. A program outside such a layout (the build folder, a portable copy) keeps them beside
// itself when it can write there, and in the user's folder when it cannot. A folder named on
// the command line wins over all of these.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace rz {

struct Folder_check {
    bool ok = false;
    QString reason; // the system's words when not ok
};

// Whether a file can be created in the folder, found out by creating (and removing) one.
Folder_check Try_writing_in(const QString& folder);

using Write_probe = std::function<Folder_check(const QString& folder)>;

// Whether the program's folder is the `bin` of an installed layout: the menu entry the
// install rules put under share/ is there beside it. On Windows: the installer's uninstaller
// is there beside the program.
bool Is_installed_layout(const QString& program_folder);
// The name of the uninstaller the Windows installer puts beside the program.
inline constexpr char Windows_uninstaller_name[] = "uninstall.exe";

// The user's own folder for the settings: ~/.config/raduzeze, or %APPDATA%\raduzeze on Windows
// (the roaming one, which follows the user from one PC to another, as settings should).
QString User_settings_folder();

struct Settings_places {
    QString program_folder;
    QString user_folder;    // the user's configuration folder (User_settings_folder())
    QString chosen_folder;  // named on the command line; empty when none was
    bool installed = false; // the program folder is an installed layout's bin
};

enum class Settings_kind { Beside_program, Per_user, Chosen, Session };

struct Settings_location {
    Settings_kind kind = Settings_kind::Beside_program;
    QString folder;          // empty only when not even a session folder could be made
    QStringList seeded;      // files copied from beside the program at this start
    QStringList seed_errors; // copies that failed, each with its path and reason
    // The folder that could not be used, and the system's reason; both empty when none failed.
    QString failed_folder;
    QString reason;
    // Holds the session folder (Settings_kind::Session) for the run; it goes with the run.
    std::shared_ptr<QTemporaryDir> session;
};

// The probe is a parameter so that tests can make a folder unwritable even for root.
Settings_location Locate_settings(const Settings_places& places,
                                  const Write_probe& probe = Try_writing_in);

} // namespace rz
