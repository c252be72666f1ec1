#pragma once
// Where raduzeze-bus writes: results on standard output, messages on standard error, both
// UTF-8, each line flushed as it is written so that a script reading a pipe sees the
// instruments as they are done. A result that could not be written (a full disk, /dev/full,
// a closed descriptor) is remembered, so the program never ends as if its output were whole.

#include <QString>
#include <optional>
#include <string>

namespace rz {

// False when the line could not be written whole; the first failure is kept.
bool Print_result(const std::string& line);
// Text that carries its own line ends (the recording's CSV rows).
bool Print_text(const std::string& text);
void Print_message(const QString& message);
// The message, and the usage hint, for arguments that are refused: Exit_usage.
int Refuse_usage(const QString& message);

// On a terminal: where a scan is, on one line of standard error that the next one overwrites,
// and that line cleared at the end.
void Print_progress(int address, std::size_t found, bool again);
void Print_progress_end();

// Writes what is left in standard output's buffer; then why some result did not reach it,
// if one did not.
std::optional<QString> Output_failure();

} // namespace rz
