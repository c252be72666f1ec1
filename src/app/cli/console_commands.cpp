/*
 * Runs raduzeze-bus read and write. Each builds a Console_exchange over a Named_link, runs its
 * single request on the exchange thread through Run_console, and then prints the outcome. A read
 * prints one tab-separated line per decoded register, or the status byte. A write first asks on a
 * terminal unless --yes was given, goes into the journal, and prints the text the console reports
 * as written. The status is Exit_usage when the port cannot be opened, and Exit_failed on a
 * declined write, a refusal or no answer.
 */
#include "app/cli/console_commands.h"

#include <QTextStream>
#include <atomic>
#include <cstdio>
#include <unistd.h>

#include "app/cli/bus_output.h"
#include "app/cli/console_arguments.h"
#include "bus/console_exchange.h"
#include "bus/stepping_loop.h"
#include "core/encodings.h"
#include "protocol/codec.h"

namespace rz {

namespace {

// The console's one exchange as the exchange thread runs it: the thread ends with it.
template <typename Work>
bool Run_console(const Bus_line& line, Port_link& link, std::atomic<bool>& stopped,
                 Console_outcome& outcome, Work work) {
    // The step runs the work once and returns false, so the loop ends after this one exchange. The
    // stop callback sets the flag that the exchange polls, and the count callback reports the
    // outcome's tries.
    Stepping_loop loop({[&] {
                            outcome = work();
                            return false;
                        },
                        [&stopped] { stopped = true; },
                        [&outcome] { return outcome.tries; },
                        {}});
    QString reason;
    if (Run_on_line(line, link, loop, &reason)) return true;
    Print_message("cannot open " + line.device + ": " + reason);
    return false;
}

QString Failure_text(const Console_outcome& outcome, int address) {
    // A lost line is reported first, then an exception code from the device. Only when neither
    // applies is it silence, with the number of tries and the last failure.
    if (outcome.line_lost) return QStringLiteral("the line was lost");
    if (outcome.exception_code != 0)
        return QStringLiteral("address %1 refused it: exception %2")
            .arg(address)
            .arg(QString::fromStdString(Hex2(outcome.exception_code)));
    return QStringLiteral("address %1 did not answer it (%2 tries, the last: %3)")
        .arg(address)
        .arg(outcome.tries)
        .arg(QString::fromUtf8(Failure_name(outcome.failure)));
}

void Print_rows(const Console_read& read, const Console_outcome& outcome) {
    if (read.table == Register_table::Status) {
        const int status = outcome.values.front();
        Print_result("STATUS\t" + Hex2(status) + '\t' + Status_meaning(status, Language::English));
        return;
    }
    for (const Register_row& row : Decode_registers(read.table, read.start, outcome.values,
                                                    outcome.division_code, Language::English)) {
        // Each line holds the register and the value in hex, then the value as unsigned decimal
        // and as Signed16 gives it, then the name with its group in front, and then the decoded
        // meaning.
        const std::string name = row.group.empty() ? row.name : row.group + ": " + row.name;
        Print_result("0x" + Hex4(row.reg) + '\t' + Hex4(row.value) + '\t' +
                     std::to_string(row.value) + '\t' + std::to_string(Signed16(row.value)) +
                     '\t' + name + '\t' + row.decoded);
    }
}

// On a terminal the frame and what the register is are shown, and only "y" writes.
bool Write_agreed(const Console_write& write) {
    const std::string frame = Write_frame(write);
    const std::string what = Register_description(write.start);
    // The shown frame leaves out its last two characters.
    std::fprintf(stderr, "frame %s\nregister 0x%s: %s\nWrite it? [y/N] ",
                 frame.substr(0, frame.size() - 2).c_str(), Hex4(write.start).c_str(),
                 what.empty() ? "not in the register map" : what.c_str());
    std::fflush(stderr);
    QTextStream input(stdin);
    const QString answer = input.readLine().trimmed();
    // Any other answer counts as no, including an empty line or the end of input.
    return answer == "y" || answer == "Y" || answer == "yes";
}

} // namespace

std::unique_ptr<Journal_writer> Open_journal(const Bus_line& line) {
    return std::make_unique<Journal_writer>(line.settings_folder, [](const QString& reason) {
        Print_message("the write journal cannot be written: " + reason);
    });
}

int Run_read(const Bus_arguments& arguments, const Bus_line& line) {
    const Console_read read = Console_read_of(arguments);
    Named_link link;
    std::atomic<bool> stopped = false;
    // A read changes nothing, so its journal has no writer behind it.
    Write_journal no_journal(nullptr, {});
    Console_exchange console(link, line.setup_timeout_ms, no_journal,
                             [&stopped] { return stopped.load(); });
    Console_outcome outcome;
    if (!Run_console(line, link, stopped, outcome, [&] { return console.read(read); }))
        return Exit_usage;
    if (!outcome.ok) {
        Print_message(Failure_text(outcome, read.address));
        return Exit_failed;
    }
    Print_rows(read, outcome);
    return Exit_done;
}

int Run_write(const Bus_arguments& arguments, const Bus_line& line) {
    const Console_write write = Console_write_of(arguments);
    // Without --yes, standard input that is not a terminal is refused with the usage status before
    // anything is opened, because no one could answer the question. A declined answer gives
    // Exit_failed, and nothing is written.
    if (!arguments.yes) {
        if (::isatty(STDIN_FILENO) != 1)
            return Refuse_usage("write asks before it writes: give --yes when not on a terminal");
        if (!Write_agreed(write)) {
            Print_message("nothing written");
            return Exit_failed;
        }
    }
    // journal_file is declared before journal, which holds its raw pointer, so it is destroyed
    // after journal.
    const std::unique_ptr<Journal_writer> journal_file = Open_journal(line);
    Write_journal journal(journal_file.get(), QStringLiteral("raduzeze-bus write"));
    Named_link link;
    std::atomic<bool> stopped = false;
    Console_exchange console(link, line.setup_timeout_ms, journal,
                             [&stopped] { return stopped.load(); });
    Console_outcome outcome;
    if (!Run_console(line, link, stopped, outcome, [&] { return console.write(write); }))
        return Exit_usage;
    // The written text is printed before the ok check, so it reaches standard output even when the
    // outcome then reports a failure.
    if (!outcome.written.isEmpty()) Print_result(outcome.written.toStdString());
    if (outcome.ok) return Exit_done;
    Print_message(Failure_text(outcome, write.address));
    return Exit_failed;
}

} // namespace rz
