#include <QApplication>

#include "app/app_controller.h"
#include "monitor/settings_files.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    application.setApplicationName("raduzeze");
    // The windows come and go as the user moves between monitor and setup; Quit ends the run.
    application.setQuitOnLastWindowClosed(false);
    rz::App_controller controller(rz::Program_folder());
    controller.start();
    return application.exec();
}
