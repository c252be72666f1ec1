#pragma once
// The catalogue's texts as Qt strings, for the windows of this folder.

#include <QString>

#include "core/texts.h"

namespace rz {

inline QString Ui_text(std::string_view key, bool english) {
    return QString::fromStdString(Text(key, english));
}

} // namespace rz
