// raduzeze-bus: the bus jobs from a terminal or a script, with no display.
#include <QCoreApplication>
#include <QLoggingCategory>
#include <optional>

#include "app/cli/bus_arguments.h"
#include "app/cli/bus_commands.h"
#include "app/cli/bus_line.h"
#include "app/cli/bus_output.h"
#include "app/cli/console_commands.h"
#include "app/cli/interrupt.h"
#include "raduzeze_version.h"

namespace {

QStringList Arguments_after_name(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Run(const rz::Bus_arguments& arguments) {
    const rz::Bus_line line = rz::Find_bus_line(arguments);
    switch (arguments.command) {
    case rz::Bus_command::Scan:
        return rz::Run_scan(line);
    case rz::Bus_command::Weights:
        return rz::Run_weights(arguments, line);
    case rz::Bus_command::Backup:
        return rz::Run_backup(arguments, line, QStringLiteral(RZ_VERSION));
    case rz::Bus_command::Compare:
        return rz::Run_compare(arguments, line);
    case rz::Bus_command::Restore:
        return rz::Run_restore(arguments, line);
    case rz::Bus_command::Read:
        return rz::Run_read(arguments, line);
    case rz::Bus_command::Write:
        return rz::Run_write(arguments, line);
    case rz::Bus_command::None:
        break;
    }
    return rz::Refuse_usage(QStringLiteral("no command given"));
}

// Whatever the command says, a result that did not reach standard output, or a stop asked
// for, is not a clean end.
int Finish(int status) {
    if (const std::optional<QString> failure = rz::Output_failure()) {
        rz::Print_message(*failure);
        status = rz::Exit_failed;
    }
    if (const int signal = rz::Interrupting_signal()) return rz::Exit_signal_base + signal;
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // The same settings folder as the program's: ~/.config/raduzeze when installed.
    QCoreApplication::setApplicationName(QStringLiteral("raduzeze"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RZ_VERSION));
    QCoreApplication application(argc, argv);
    // A port that cannot be opened is told once, in this program's own words.
    QLoggingCategory::setFilterRules(QStringLiteral("raduzeze.line.warning=false"));
    const rz::Bus_arguments arguments = rz::Parse_bus_arguments(Arguments_after_name(argc, argv));
    if (arguments.help) {
        rz::Print_text(rz::Bus_usage().toStdString());
        return Finish(rz::Exit_done);
    }
    if (arguments.version) {
        rz::Print_result("raduzeze-bus " RZ_VERSION);
        return Finish(rz::Exit_done);
    }
    if (!arguments.error.isEmpty()) return rz::Refuse_usage(arguments.error);
    rz::Catch_interrupts();
    return Finish(Run(arguments));
}
