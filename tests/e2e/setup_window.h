#pragma once
// What the end-to-end tests of the setup window share: opening it from the monitor, answering
// its modal dialogs as a user would, and reading its fields and the requests on the line.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/modal_answer.h"
#include "app/app_controller.h"
#include "monitor/instrument_picture.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"
#include "setup/setup_controller.h"
#include "setup/ui/form1.h"

namespace rz::test {

// Double-clicks the instrument's picture in the monitor and waits for its setup window;
// nullptr when none came.
inline Form1* Open_setup(App_controller& app, int address) {
    QTest::mouseDClick(app.monitor()->window()->Icona(address), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return app.setup() != nullptr; }, 5000)) return nullptr;
    return app.setup()->window();
}

// The requests that carry this data after the address and before the LRC.
inline int Sent(const test::Sim_process& sim, const QString& body) {
    int count = 0;
    for (const QString& request : Requests(sim))
        count += request.mid(3, body.size()) == body ? 1 : 0;
    return count;
}

inline QString Field(Form1* window, const char* name) {
    if (auto* edit = window->control<QLineEdit>(name)) return edit->text().trimmed();
    if (auto* list = window->control<QComboBox>(name)) return list->currentText();
    return "(no such field)";
}

} // namespace rz::test
