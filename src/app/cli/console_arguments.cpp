/*
 * Turns the read and write options into Bus_arguments, and then into the register console's
 * requests, so that the console's own refusal checks judge them before any port is opened.
 * Take_console_switch and Take_console_option fill the parsed arguments one option at a time.
 * Console_arguments_missing runs last: it checks what is missing or wrongly combined, then builds
 * the request with Console_read_of or Console_write_of, asks Read_refusal or Write_refusal about
 * it, and turns the refusal's text key into English.
 */
#include "app/cli/console_arguments.h"

#include <algorithm>

#include "core/texts.h"

namespace rz {

namespace {

QString English(const std::string& key) {
    return QString::fromStdString(Text(key, Language::English));
}

// A number as the console takes it; none when it is not one. Its range is checked with the
// whole request.
std::optional<long long> Number(const QString& text) {
    return Parse_register_number(text.toStdString());
}

} // namespace

QStringList Console_options(Bus_command command) {
    // Read alone takes --count and --status; write alone takes --value and --yes.
    if (command == Bus_command::Read)
        return {"--address", "--register", "--count", "--input", "--status"};
    // --input only to be told that input registers are not written.
    return {"--address", "--register", "--value", "--yes", "--input"};
}

bool Take_console_switch(Bus_arguments& parsed, const QString& name) {
    if (name == "--input")
        parsed.input = true;
    else if (name == "--status")
        parsed.status = true;
    else if (name == "--yes")
        parsed.yes = true;
    else
        return false;
    return true;
}

QString Take_console_option(Bus_arguments& parsed, const QString& name, const QString& value) {
    if (name == "--register") {
        const std::optional<long long> reg = Number(value);
        if (!reg) return "--register: \"" + value + "\" is not a register number";
        parsed.reg = *reg;
    } else if (name == "--count") {
        const std::optional<long long> count = Number(value);
        if (!count) return "--count: \"" + value + "\" is not a number";
        parsed.count = *count;
    } else if (name == "--value") {
        // Each comma-separated part becomes one value, in order: "--value 5,7" appends 5 then 7. A
        // part that is not a number refuses the option, though the parts before it were already
        // appended.
        for (const QString& part : value.split(',')) {
            const std::optional<long long> number = Number(part);
            if (!number) return "--value: \"" + part + "\" is not a number";
            parsed.values.push_back(*number);
        }
    }
    return {};
}

Console_read Console_read_of(const Bus_arguments& parsed) {
    Console_read read;
    read.address = parsed.address;
    read.table = parsed.status  ? Register_table::Status
                 : parsed.input ? Register_table::Input
                                : Register_table::Holding;
    // Clamping keeps the narrowing to int from wrapping: 70000 becomes 0x10000 and -5 becomes -1,
    // both left for the refusal check to judge. A missing register becomes 0 here, but
    // Console_arguments_missing refuses that case before it asks for a refusal.
    read.start = static_cast<int>(std::clamp(parsed.reg.value_or(0), -1LL, 0x10000LL));
    // A negative count becomes 0 and a huge one 0x10000, so the int never wraps and the range
    // check still sees the value.
    read.count = static_cast<int>(std::clamp(parsed.count, 0LL, 0x10000LL));
    return read;
}

Console_write Console_write_of(const Bus_arguments& parsed) {
    Console_write write;
    write.address = parsed.address;
    write.table = parsed.input ? Register_table::Input : Register_table::Holding;
    write.start = static_cast<int>(std::clamp(parsed.reg.value_or(0), -1LL, 0x10000LL));
    write.values = parsed.values;
    return write;
}

QString Console_arguments_missing(const Bus_arguments& parsed) {
    const bool read = parsed.command == Bus_command::Read;
    const QString command = read ? "read" : "write";
    if (parsed.address == 0) return command + " needs --address A";
    if (read && parsed.status) {
        // --status reads the status table by itself, so naming a register or the input table with
        // it is refused. The check for a missing register is skipped for this case.
        if (parsed.reg || parsed.input) return "--status goes without --register and --input";
        return {};
    }
    if (!parsed.reg) return command + " needs --register R";
    if (!read && parsed.values.empty()) return "write needs --value V";
    const std::optional<std::string> refused =
        read ? Read_refusal(Console_read_of(parsed)) : Write_refusal(Console_write_of(parsed));
    // A refusal comes back as a text key and is shown in its English form.
    return refused ? English(*refused) : QString();
}

} // namespace rz
