#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdlib>

namespace rz {

namespace {

const QString Settings_option = QStringLiteral("settings");

// What QGuiApplication and QApplication take out of the arguments themselves; they are
// checked here before the application exists, so they must be known, though not shown.
const QStringList Window_system_options_with_value =
    QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon "
                   "qwindowtitle session display geometry name title icon style stylesheet "
                   "qmljsdebugger fontengine dialogs")
        .split(' ');
const QStringList Window_system_switches = {QStringLiteral("reverse"),
                                            QStringLiteral("widgetcount")};

void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Configures and watches load-cell weight transmitters on a MODBUS ASCII "
                       "bus."));
    // As Qt reads its own options: "-style fusion" is one option with its value, not eight
    // short ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({Settings_option,
                      QStringLiteral("Keep prog.ini, Strum.ini and ports.ini in <DIR>, created "
                                     "if missing, instead of beside the program or in the "
                                     "user's configuration folder: one folder for each bus "
                                     "when several run on one PC."),
                      QStringLiteral("DIR")});
    for (const QString& name : Window_system_options_with_value) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : Window_system_switches) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

Command_line Check_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    Command_line line;
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    line.text_only = parser.isSet(QStringLiteral("help")) ||
                     parser.isSet(QStringLiteral("help-all")) ||
                     parser.isSet(QStringLiteral("version"));
    // The program opens no file given to it: a stray word is a mistake, and left to the
    // application it would abort for want of a display before anything was said.
    if (!line.text_only && !parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("Unexpected argument '%1'.")
                         .arg(parser.positionalArguments().constFirst());
        return line;
    }
    line.settings_folder = parser.value(Settings_option);
    // "--settings=" or --settings "" would otherwise fall back on the usual places unnoticed.
    if (!line.text_only && parser.isSet(Settings_option) && line.settings_folder.isEmpty())
        line.error = QStringLiteral("The folder after '--settings' is empty.");
    return line;
}

void Print_and_exit(const QCoreApplication& application) {
    QCommandLineParser parser;
    Describe(parser);
    parser.process(application);
    // process() has printed and ended the program; arguments asking for neither never get here.
    std::exit(EXIT_SUCCESS);
}

} // namespace rz
