#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace rz {

namespace {

const QString Settings_option = QStringLiteral("settings");

void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Configures and watches load-cell weight transmitters on a MODBUS ASCII "
                       "bus."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({Settings_option,
                      QStringLiteral("Keep prog.ini, Strum.ini and ports.ini in <DIR>, created "
                                     "if missing, instead of beside the program or in the "
                                     "user's configuration folder: one folder for each bus "
                                     "when several run on one PC."),
                      QStringLiteral("DIR")});
}

} // namespace

bool Asks_for_text_only(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    return parser.parse(arguments) &&
           (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")) ||
            parser.isSet(QStringLiteral("version")));
}

Command_line Read_command_line(const QCoreApplication& application) {
    QCommandLineParser parser;
    Describe(parser);
    parser.process(application);
    return {parser.value(Settings_option)};
}

} // namespace rz
