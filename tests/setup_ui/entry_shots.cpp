// Pictures of the setup window after the user's edits, for looking at: markers lit by
// changes to groups that were read, and a Send refused with its error label, in each
// language, on the tabs concerned. Not a test: run it by hand,
// QT_QPA_PLATFORM=offscreen build/tests/entry_shots [folder], and look at the PNGs
// (default folder /tmp/entry-shots).

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "setup/ui/form1.h"

namespace {

void Set_text(rz::Form1& window, const char* field, const char* text) {
    window.control<QLineEdit>(field)->setText(QString::fromUtf8(text));
}

bool Save(rz::Form1& window, int tab, const QString& path) {
    window.SSTab1()->setCurrentIndex(tab);
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), window.width(), window.height(),
                saved ? "" : " NOT SAVED");
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/entry-shots");
    QDir().mkpath(folder);
    bool all_saved = true;
    for (const rz::Language language : {rz::Language::Italian, rz::Language::English}) {
        const QString code =
            language == rz::Language::English ? QStringLiteral("en") : QStringLiteral("it");
        rz::Form1 window;
        window.load(language, 15);
        window.show_setup_mode(true, false);
        window.show();
        rz::Setup_batch read;
        read.marks.emplace();
        for (int entry : {1, 3, 4, 5, 6})
            read.marks->Group_read[entry] = 1;
        read.marks->Setpoints_read = true;
        window.apply(read);

        // A dead load that does not fit the capacity, refused by Send.
        Set_text(window, "Capac", "   1000");
        Set_text(window, "Teonet", "    800");
        Set_text(window, "Teotara", "    300");
        window.control<QPushButton>("Command12")->click();
        Set_text(window, "ZeroBand", "201");
        window.control<QPushButton>("Command13")->click();
        Set_text(window, "Iste1", "    50");
        Set_text(window, "Set1", "    150");
        Set_text(window, "RifZero", "   2000");
        window.control<QPushButton>("Command16")->click();
        for (int tab : {0, 2, 3, 5})
            all_saved &=
                Save(window, tab, QStringLiteral("%1/%2-tab%3.png").arg(folder, code).arg(tab));
    }
    return all_saved ? 0 : 1;
}
