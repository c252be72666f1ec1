/*
 * Keeps at most one Qt catalogue installed: each call removes and deletes the previous one, then
 * loads Qt's Italian catalogue unless English is asked for.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace rz {

bool Follow_language(Language language) {
    // One catalogue for the whole program, replaced when the language changes.
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language == Language::English) return true;
    auto* italian = new QTranslator;
    if (!italian->load(QStringLiteral("qtbase_it"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete italian;
        // The old catalogue is already gone, so Qt is left on its own English texts.
        return false;
    }
    QCoreApplication::installTranslator(italian);
    installed = italian;
    return true;
}

} // namespace rz
