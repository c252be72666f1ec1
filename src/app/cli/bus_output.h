#pragma once
// Where raduzeze-bus writes: results on standard output, messages on standard error, both
// UTF-8, each line flushed as it is written so that a script reading a pipe sees the
// instruments as they are done.

#include <QString>
#include <string>

namespace rz {

void Print_result(const std::string& line);
// Text that carries its own line ends (the recording's CSV rows).
void Print_text(const std::string& text);
void Print_message(const QString& message);
// The message, and the usage hint, for arguments that are refused: Exit_usage.
int Refuse_usage(const QString& message);

} // namespace rz
