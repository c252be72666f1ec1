/*
 * Checks the arguments before any QApplication exists and answers --help or --version through a
 * bare QCoreApplication. Only then does it build the windowed application, find the settings
 * folder, log where the settings landed and hand that folder to the controller before the event
 * loop runs. A refused settings folder is reported twice: once in the log, and once to the user
 * through the controller after it has started.
 */
#include <QApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>

#include "app/app_controller.h"
#include "app/command_line.h"
#include "monitor/instrument_picture.h"
#include "raduzeze_version.h"
#include "settings/settings_files.h"
#include "settings/settings_location.h"

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace {

// Every argument is taken, program name included, because Check_command_line expects argv[0]
// first. Each is decoded with the system's local 8-bit encoding.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A non-empty reason means the folder asked for was refused and another was used. A Session kind
// is always warned about, and the warning reads "no folder" when its folder is empty.
void Log_location(const rz::Settings_location& location) {
    if (!location.reason.isEmpty())
        qCWarning(lcSettings).noquote() << "The settings folder" << location.failed_folder
                                        << "cannot be used:" << location.reason;
    if (location.kind == rz::Settings_kind::Session)
        qCWarning(lcSettings).noquote()
            << "Settings are kept for this session only, in"
            << (location.folder.isEmpty() ? QStringLiteral("no folder") : location.folder);
    else
        qCDebug(lcSettings).noquote() << "Settings folder:" << location.folder;
    for (const QString& name : location.seeded)
        qCInfo(lcSettings).noquote()
            << name << "copied from beside the program into" << location.folder;
    for (const QString& error : location.seed_errors)
        qCWarning(lcSettings).noquote() << error;
}

} // namespace

int main(int argc, char** argv) {
    // The organisation stays unset, so that the user's folder is ~/.config/raduzeze.
    QCoreApplication::setApplicationName(QStringLiteral("raduzeze"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RZ_VERSION));
    // Before any application: QApplication needs a display, and would abort without one.
    const rz::Command_line options = rz::Check_command_line(Arguments(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "raduzeze: %s\nraduzeze --help lists the options.\n",
                     qPrintable(options.error));
        return EXIT_FAILURE;
    }
    // Print_and_exit never returns, so this QCoreApplication lives until the program ends. No
    // QApplication is made on this path, so no display is needed.
    if (options.text_only) {
        QCoreApplication terminal(argc, argv);
        rz::Print_and_exit(terminal);
    }
    QApplication application(argc, argv);
    application.setDesktopFileName(QStringLiteral("raduzeze"));
    application.setWindowIcon(rz::Instrument_icon());
    // The windows come and go as the user moves between monitor and setup; Quit ends the run.
    application.setQuitOnLastWindowClosed(false);

    const QString program_folder = rz::Program_folder();
    // The controller gets settings.folder whatever kind was found, so a refused folder still
    // leaves the program running.
    const rz::Settings_location settings =
        rz::Locate_settings({program_folder, rz::User_settings_folder(), options.settings_folder,
                             rz::Is_installed_layout(program_folder)});
    Log_location(settings);
    rz::App_controller controller(settings.folder);
    controller.start();
    if (!settings.reason.isEmpty())
        controller.warn_settings_not_kept(settings.failed_folder, settings.reason);
    return application.exec();
}
