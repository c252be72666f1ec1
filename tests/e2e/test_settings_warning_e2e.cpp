// A settings folder that could not be had is told once, over the monitor, in the window's
// language, with the folder and the system's reason; the box does not hold the program up:
// the monitor polls on behind it.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/app_controller.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "program_folder.h"

using namespace rz;

class Test_settings_warning_e2e : public QObject {
    Q_OBJECT
private slots:
    void told_once_over_the_monitor_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("italian") << 0
                                 << "Impossibile usare la cartella delle impostazioni "
                                    "/home/tecnico/.config/raduzeze: No space left on device\n"
                                    "Le impostazioni di questa sessione non verranno conservate.";
        QTest::newRow("english") << 1
                                 << "The settings folder /home/tecnico/.config/raduzeze cannot "
                                    "be used: No space left on device\nThe settings of this "
                                    "session will not be kept.";
    }

    void told_once_over_the_monitor() {
        QFETCH(int, language);
        QFETCH(QString, text);
        test::Sim_process sim({"--addr", "1", "--weight", "1=321", "--pace", "0"});
        QVERIFY(sim.started());
        test::Program_folder folder(sim.link(), {1}, language);
        App_controller app(folder.path());
        app.start();
        app.warn_settings_not_kept("/home/tecnico/.config/raduzeze", "No space left on device");

        Form2* window = app.monitor()->window();
        const auto boxes = window->findChildren<QMessageBox*>("settings_warning");
        QCOMPARE(boxes.size(), 1);
        QMessageBox* box = boxes.first();
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), text);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        // Polling goes on while the box is up.
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso(1)->text(), QString("    321"), 10000);
        QVERIFY(box->isVisible());
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(window->findChildren<QMessageBox*>("settings_warning").isEmpty());
    }
};

QTEST_MAIN(Test_settings_warning_e2e)
#include "test_settings_warning_e2e.moc"
