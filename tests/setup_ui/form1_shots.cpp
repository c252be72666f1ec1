// Pictures of the setup window for looking at the layout: in each language, the window out
// of setup mode and each tab in setup mode, then each tab again with everything that can
// appear shown at once (markers, error labels, both tests running). Not a test: run it by
// hand, QT_QPA_PLATFORM=offscreen build/tests/form1_shots [folder], and look at the PNGs
// (default folder /tmp/form1-shots).

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <cstdio>

#include "setup/ui/form1.h"
#include "setup/ui/group_controls.h"

namespace {

// Everything the loop and the test buttons can show later.
void Show_everything(rz::Form1& window) {
    for (const rz::Group_controls& group : rz::All_group_controls()) {
        window.control(std::string(group.marker).c_str())->show();
        window.control(std::string(group.send).c_str())->setEnabled(true);
        if (!group.error.empty()) window.control(std::string(group.error).c_str())->show();
    }
    for (const char* name :
         {"Frame7", "Frame8", "Label45", "Label42", "Label50", "Label51", "Label52", "PercAna",
          "Command9", "Command10", "Command11", "Command24", "Command25"})
        window.control(name)->show();
    window.control("Command8")->hide();
    window.control("Command22")->hide();
    window.control("Command23")->show();
    rz::Setup_batch live;
    live.boxes = {{rz::Status_box::Peso, "  1234.5"},
                  {rz::Status_box::Versione, "12"},
                  {rz::Status_box::MilliV, "  1.234"},
                  {rz::Status_box::Punti, " 123456"}};
    live.lamps = {{rz::Lamp::Output1, true}, {rz::Lamp::Stable, true}};
    window.apply(live);
}

bool Save(QWidget& window, const QString& path) {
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
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/form1-shots");
    QDir().mkpath(folder);
    bool all_saved = true;
    for (const rz::Language language : {rz::Language::Italian, rz::Language::English}) {
        const QString code =
            language == rz::Language::English ? QStringLiteral("en") : QStringLiteral("it");
        rz::Form1 window;
        window.load(language, 15);
        window.show();
        all_saved &= Save(window, QStringLiteral("%1/%2-status.png").arg(folder, code));
        window.show_setup_mode(true, false);
        for (int tab = 0; tab < window.SSTab1()->count(); ++tab) {
            window.SSTab1()->setCurrentIndex(tab);
            all_saved &= Save(window, QStringLiteral("%1/%2-tab%3.png").arg(folder, code).arg(tab));
        }
        Show_everything(window);
        for (int tab = 0; tab < window.SSTab1()->count(); ++tab) {
            window.SSTab1()->setCurrentIndex(tab);
            all_saved &=
                Save(window, QStringLiteral("%1/%2-tab%3-all.png").arg(folder, code).arg(tab));
        }
    }
    return all_saved ? 0 : 1;
}
