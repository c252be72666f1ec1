#include "app/cli/bus_output.h"

#include <cstdio>

#include "app/cli/bus_arguments.h"

namespace rz {

void Print_result(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Print_text(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void Print_message(const QString& message) {
    std::fprintf(stderr, "raduzeze-bus: %s\n", message.toUtf8().constData());
}

int Refuse_usage(const QString& message) {
    Print_message(message);
    std::fputs("raduzeze-bus --help lists the commands.\n", stderr);
    return Exit_usage;
}

} // namespace rz
