#pragma once
// Waits for a line of text to appear in a file another process writes (a broker's log, a
// program's standard error), woken by inotify each time the file changes: no sleeps.

#include <QString>

namespace rz::test {

// True once the file holds `text` at least `times` times; false after `ms` without it.
bool Wait_for_text(const QString& path, const QString& text, int ms, int times = 1);
// How often the file holds `text` now.
int Count_text(const QString& path, const QString& text);

} // namespace rz::test
