#pragma once
// The catalogue's texts as Qt strings: the one place where the windows and the printout
// cross from the catalogue to Qt.

#include <QString>

#include "core/language.h"
#include "core/texts.h"

namespace rz {

inline QString Ui_text(std::string_view key, Language language) {
    return QString::fromStdString(Text(key, language));
}

} // namespace rz
