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

// A caption as a screen reader should say it: without the mnemonic's marker ("&&" stays a
// single "&") or a label's colon.
inline QString Spoken(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        spoken += caption[i];
    }
    if (spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
    return spoken;
}

} // namespace rz
