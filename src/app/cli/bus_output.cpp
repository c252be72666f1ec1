/*
 * Writes results to standard output and messages and scan progress to standard error, flushing
 * each one as it goes. Flushed is where every failed write or flush becomes a remembered errno.
 * Output_failure flushes one last time and reports the first error kept, so a caller may ignore
 * the printers' return values and still learn that output was lost.
 */
#include "app/cli/bus_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/bus_arguments.h"
#include "core/shared_state.h"

namespace rz {

namespace {

// The errno of the first write that failed; the compare's and the restore's lines are
// written on the exchange thread.
std::atomic<int> First_write_error = 0;

bool Flushed(bool written) {
    if (written && std::fflush(stdout) == 0) return true;
    int none = 0;
    // The exchange from 0 keeps only the first failure, whichever thread wrote it. A failure that
    // left errno at 0 is stored as EIO, since 0 here means no failure at all.
    First_write_error.compare_exchange_strong(none, errno != 0 ? errno : EIO);
    return false;
}

} // namespace

bool Print_result(const std::string& line) {
    return Flushed(std::fputs(line.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF);
}

bool Print_text(const std::string& text) {
    return Flushed(std::fputs(text.c_str(), stdout) >= 0);
}

void Print_message(const QString& message) {
    std::fprintf(stderr, "raduzeze-bus: %s\n", message.toUtf8().constData());
}

int Refuse_usage(const QString& message) {
    Print_message(message);
    std::fputs("raduzeze-bus --help lists the commands.\n", stderr);
    return Exit_usage;
}

std::optional<QString> Output_failure() {
    Flushed(true);
    const int error = First_write_error;
    if (error == 0) return std::nullopt;
    return QString("cannot write the results on standard output: ") + std::strerror(error);
}

void Print_progress(int address, std::size_t found, bool again) {
    std::fprintf(stderr, "\rraduzeze-bus: %s %2d of %d, %zu found ",
                 again ? "asking again address" : "address", address, Bus_size, found);
    std::fflush(stderr);
}

void Print_progress_end() {
    // The carriage return goes back to the start of the progress line, and ESC [K erases it to its
    // end.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

} // namespace rz
