#pragma once
// The options of raduzeze-bus read and write, checked as the register console checks what
// the user typed: a refused request never opens the port.

#include <QString>
#include <QStringList>

#include "app/cli/bus_arguments.h"
#include "bus/register_console.h"

namespace rz {

QStringList Console_options(Bus_command command);
// True when `name` is one of the switches (--input, --status, --yes), now set.
bool Take_console_switch(Bus_arguments& parsed, const QString& name);
// One option with its value; the reason when it is refused.
QString Take_console_option(Bus_arguments& parsed, const QString& name, const QString& value);
// What read or write lacks or has out of range; empty when the request may go out.
QString Console_arguments_missing(const Bus_arguments& parsed);

Console_read Console_read_of(const Bus_arguments& parsed);
Console_write Console_write_of(const Bus_arguments& parsed);

} // namespace rz
