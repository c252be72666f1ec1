/*
 * Turns the arguments after the program's name into a Bus_arguments and stops at the first
 * refusal, with its reason in error. Parse_bus_arguments walks the list once. A bare word picks
 * the command through Commands. An option is checked against the general ones and those of the
 * command named so far, and its value goes to Take or to the console's own handlers. Once the
 * whole line is accepted, Missing checks what the command still lacks. Bus_usage gives the text
 * shown for --help.
 */
#include "app/cli/bus_arguments.h"

#include <map>

#include "app/cli/console_arguments.h"
#include "bus/address_list.h"
#include "core/shared_state.h"

namespace rz {

namespace {

// Only these words are commands; a second bare word, or one not listed here, is refused by the
// parser.
const std::map<QString, Bus_command> Commands{
    {"scan", Bus_command::Scan},       {"weights", Bus_command::Weights},
    {"backup", Bus_command::Backup},   {"compare", Bus_command::Compare},
    {"restore", Bus_command::Restore}, {"read", Bus_command::Read},
    {"write", Bus_command::Write},
};

// The options each command takes besides the general ones.
QStringList Options_of(Bus_command command) {
    // An option is allowed only once a command that takes it has been named, so order matters: in
    // "--dir X backup", --dir is checked while the command is still None and is refused.
    switch (command) {
    case Bus_command::Weights:
        return {"--addresses", "--passes"};
    case Bus_command::Backup:
        return {"--dir", "--addresses", "--language"};
    case Bus_command::Compare:
    case Bus_command::Restore:
        return {"--address", "--file", "--dir", "--addresses"};
    case Bus_command::Read:
    case Bus_command::Write:
        // Read and Write take the register console's options, whose list the console code keeps.
        return Console_options(command);
    case Bus_command::Scan:
    case Bus_command::None:
        break;
    }
    return {};
}

// Gives the value when text is a whole number from 1 to most, and 0 otherwise, which every caller
// reads as a refusal. With most 60000, "0", "abc" and "60001" all give 0.
int Positive(const QString& text, int most) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= most ? value : 0;
}

// One option and its value into the arguments; the reason when it is refused.
QString Take(Bus_arguments& parsed, const QString& name, const QString& value) {
    // A repeated option keeps its last value, since each one simply overwrites its field.
    if (name == "--settings") {
        parsed.settings_folder = value;
    } else if (name == "--port") {
        parsed.port = value;
    } else if (name == "--timeout") {
        // One --timeout serves both the scan and the setup time-outs (see Find_bus_line).
        parsed.timeout_ms = Positive(value, 60000);
        if (parsed.timeout_ms == 0) return "--timeout takes milliseconds from 1 to 60000";
    } else if (name == "--addresses") {
        // A non-empty error from Parse_address_list refuses the list; otherwise its addresses
        // replace any earlier --addresses.
        const Address_list list = Parse_address_list(value.toStdString());
        if (!list.error.empty()) return "--addresses: " + QString::fromStdString(list.error);
        parsed.addresses = list.addresses;
    } else if (name == "--passes") {
        parsed.passes = Positive(value, 1000000);
        if (parsed.passes == 0) return "--passes takes a number of passes from 1";
    } else if (name == "--dir") {
        parsed.dir = value;
    } else if (name == "--file") {
        parsed.file = value;
    } else if (name == "--address") {
        // Bus_size bounds the address; the message's "1 to 32" assumes that value.
        parsed.address = Positive(value, Bus_size);
        if (parsed.address == 0)
            return "--address: \"" + value + "\" is not an address from 1 to 32";
    } else if (name == "--language") {
        // Only these two codes are accepted, and anything else, in any other case, is refused.
        if (value != "en" && value != "it") return "--language is en or it";
        parsed.language = value == "it" ? Language::Italian : Language::English;
    } else {
        // Any other allowed name is the console's, and Take_console_option gives its reason, or an
        // empty string when it is accepted.
        return Take_console_option(parsed, name, value);
    }
    // An empty string means the option was accepted.
    return {};
}

// What the command needs that the line did not give.
QString Missing(const Bus_arguments& parsed) {
    // Runs only after the whole line was accepted, so it sees every option whatever its place.
    switch (parsed.command) {
    case Bus_command::None:
        return "no command given";
    case Bus_command::Backup:
        return parsed.dir.isEmpty() ? "backup needs --dir DIR" : QString();
    case Bus_command::Compare:
    case Bus_command::Restore:
        // --dir excludes --address and --file: "compare --dir D --address 3" is refused here.
        if (!parsed.dir.isEmpty() && (parsed.address != 0 || !parsed.file.isEmpty()))
            return "give either --dir or --address with --file";
        // Without --dir, both --address and --file are needed; --address alone is refused.
        if (parsed.dir.isEmpty() && (parsed.address == 0 || parsed.file.isEmpty()))
            return "give --address A with --file FILE, or --dir DIR";
        // --addresses only narrows a folder's files, so it is refused with a single file.
        if (parsed.dir.isEmpty() && !parsed.addresses.empty()) return "--addresses goes with --dir";
        return {};
    case Bus_command::Read:
    case Bus_command::Write:
        return Console_arguments_missing(parsed);
    case Bus_command::Scan:
    case Bus_command::Weights:
        break;
    }
    return {};
}

} // namespace

Bus_arguments Parse_bus_arguments(const QStringList& arguments) {
    Bus_arguments parsed;
    // These are allowed before or after the command, since the check also accepts them when the
    // command is still None.
    const QStringList general{"--settings", "--port", "--timeout"};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Help and version end parsing at once, so what follows them is never checked; an error
        // met earlier has already returned.
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (argument == "--version") {
            parsed.version = true;
            return parsed;
        }
        if (!argument.startsWith("--")) {
            if (parsed.command != Bus_command::None || !Commands.contains(argument)) {
                parsed.error = "unknown command or argument \"" + argument + "\"";
                return parsed;
            }
            parsed.command = Commands.at(argument);
            continue;
        }
        // With no '=', indexOf gives -1 and left(-1) returns the whole argument, so name is the
        // full "--port".
        const qsizetype equals = argument.indexOf('=');
        const QString name = argument.left(equals);
        const bool allowed = general.contains(name) || Options_of(parsed.command).contains(name);
        // The console's switches take no value.
        if (allowed && Take_console_switch(parsed, name)) continue;
        if (!allowed) {
            parsed.error = "unknown option \"" + name + "\"" +
                           (parsed.command == Bus_command::None ? "" : " for this command");
            return parsed;
        }
        // "--port=/dev/ttyS0" takes its value after the '='; "--port /dev/ttyS0" consumes the next
        // argument as well, skipping it in the loop.
        QString value;
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            parsed.error = name + " needs a value";
        // "--port=" would otherwise fall back on the port of prog.ini unnoticed, "--settings="
        // on the usual folders.
        if (parsed.error.isEmpty() && value.isEmpty())
            parsed.error = "the value of " + name + " is empty";
        // Take runs only when a non-empty value was found, and its reason, if any, becomes the
        // error.
        if (parsed.error.isEmpty()) parsed.error = Take(parsed, name, value);
        if (!parsed.error.isEmpty()) return parsed;
    }
    // An empty result leaves error empty, so the line is accepted.
    parsed.error = Missing(parsed);
    return parsed;
}

QString Bus_usage() {
    return QStringLiteral(
        "Usage: raduzeze-bus [--settings DIR] [--port DEVICE] [--timeout MS] COMMAND ...\n"
        "  scan                               one line per answering address: \"ADDRESS VERSION\"\n"
        "  weights [--addresses LIST] [--passes N]  CSV on standard output, as the recording "
        "writes it\n"
        "  backup --dir DIR [--addresses LIST] [--language en|it]\n"
        "  compare --address A --file FILE    differing fields, one a line: "
        "CAPTION<TAB>INSTRUMENT<TAB>FILE, or same\n"
        "  compare --dir DIR [--addresses LIST]\n"
        "  restore --address A --file FILE    the groups written, one a line: "
        "GROUP<TAB>ok|failed\n"
        "  restore --dir DIR [--addresses LIST]\n"
        "  read --address A --register R [--count N] [--input]   one line a register:\n"
        "                                     REGISTER<TAB>HEX<TAB>UNSIGNED<TAB>SIGNED<TAB>NAME"
        "<TAB>DECODED\n"
        "  read --address A --status          STATUS<TAB>HEX<TAB>MEANING\n"
        "  write --address A --register R --value V[,V...] [--yes]   the outcome; without --yes"
        " it\n"
        "                                     asks first, and refuses when not on a terminal\n"
        "\n"
        "LIST is like 1-4,7; without it, the addresses ticked in Strum.ini (restore --dir and\n"
        "compare --dir: every addrNN.stp of the folder). Without --port, the port that prog.ini\n"
        "and ports.ini name; without --timeout, the time-outs of prog.ini.\n"
        "R and V are decimal or hex (0x1100 or 1100h). Every write is added to the write\n"
        "journal, journal-YYYY-MM.csv in the settings folder.\n"
        "Exit status: 0 done (compare: no difference), 1 compare found differences,\n"
        "2 bad usage or a port that cannot be opened, 3 some instrument or group failed,\n"
        "a read or a write was refused or not answered,\n"
        "an address never answered the weights, or standard output could not be written,\n"
        "130 stopped by Ctrl-C.\n");
}

} // namespace rz
