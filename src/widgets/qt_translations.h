#pragma once
// Qt's own texts (the file dialog, the standard buttons of message boxes) in the program's
// language: Qt's Italian catalogue installed while the program speaks Italian.

#include "core/language.h"

namespace rz {

// Installs Qt's catalogue for the language, or takes it away for English, Qt's own. True
// when Qt now speaks the language (false when its Italian catalogue is not installed).
bool Follow_language(Language language);

} // namespace rz
