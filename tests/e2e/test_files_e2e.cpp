// Setup files and offline editing as the user meets them: the file dialog, the loaded
// configuration written into raduzeze-sim over the real line group by group, a refused group
// reported alone, and offline editing with nothing on the line.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

#include "../support/plant_set.h"
#include "files/setup_file.h"
#include "modal_answerer.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

QString Write_setup(const QTemporaryDir& dir, const char* name, const Param_set& set,
                    Language language) {
    const QString path = dir.filePath(name);
    Write(path, QByteArray::fromStdString(Compose_setup_file(set, language)));
    return path;
}

void Choose(Form1* window, const char* item) {
    window->control<QAction>(item)->trigger();
}

// The acknowledgements the simulator sent that start with this body after the address.
int Acknowledged(const Sim_process& sim, const QString& body) {
    int count = 0;
    for (const QString& frame : sim.sent_frames())
        count += frame.mid(3, body.size()) == body ? 1 : 0;
    return count;
}

} // namespace

class Test_files_e2e : public QObject {
    Q_OBJECT
private slots:
    // Saved from one instrument in Italian, loaded into another in English: every group
    // lands, except the one the instrument refuses, which alone is reported.
    void load_writes_every_group_and_reports_the_refused_one() {
        Sim_process sim({"--addr", "4", "--pace", "19200", "--refuse", "4=2000"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {4}, 1);
        QTemporaryDir files;
        const QString path = Write_setup(files, "plant.stp", Plant_set(4), Language::Italian);
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 4);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->Peso()->text().trimmed() == "0", 5000);

        Modal_answerer answers({path});
        Choose(window, "Ap");
        // The load decided at its start to talk to the instrument: offline editing cannot be
        // switched on under it.
        QVERIFY(!window->control<QAction>("Econf")->isEnabled());
        // The analog block is the last write of the load.
        QTRY_COMPARE_WITH_TIMEOUT(Acknowledged(sim, "104000"), 1, 15000);
        QCOMPARE(answers.texts,
                 QStringList{"An error occurs during the writing of I/O configuration parameters"});
        QCOMPARE(Sent(sim, "1020000008"), 6);
        for (const char* ack : {"101000", "061010", "061050", "100110", "101100", "103000"})
            QVERIFY2(Acknowledged(sim, ack) == 1, ack);
        QCOMPARE(Field(window, "Filtro"), QString("7"));
        // Once the flow has ended, offline editing may be switched again.
        QTRY_VERIFY_WITH_TIMEOUT(window->control<QAction>("Econf")->isEnabled(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(window->focusWidget(), window->control("Set1"), 3000);

        // What the instrument now holds, as a new window reads it.
        Next_modal_answer leave("OKButton");
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor() != nullptr, 5000);
        window = Open_setup(app, 4);
        QVERIFY(window);
        window->Command1()->click();
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Capac"), QString("5000"), 5000);
        QCOMPARE(Field(window, "Sensib"), QString("2.5000"));
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Set1"), QString("150"), 3000);
        window->SSTab1()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "ZeroBand"), QString("150"), 3000);
        window->SSTab1()->setCurrentIndex(5);
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "FsAna"), QString("1800"), 3000);
        QCOMPARE(window->control<QComboBox>("CampoAna")->currentIndex(), 2);
    }

    // Offline: nothing on the line, a file loaded into the fields, setup mode on and off with
    // the instrument's controls kept off, the fields saved as they are; then back online.
    void offline_editing_loads_edits_and_saves_without_the_instrument() {
        Sim_process sim({"--addr", "5", "--pace", "19200", "--weight", "5=31"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {5});
        QTemporaryDir files;
        const QString loaded = Write_setup(files, "desk.stp", Plant_set(5), Language::English);
        const QString saved = files.filePath("edited");
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 5);
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("     31"), 5000);

        const int passes = app.setup()->passes();
        Choose(window, "Econf");
        QVERIFY(window->control<QAction>("Econf")->isChecked());
        QCOMPARE(window->Peso()->text(), QString(" Edit "));
        QVERIFY(window->control<QAction>("SConf")->isEnabled());
        // The pass under way when it was switched ends with its reads; none after it talks.
        QTRY_VERIFY_WITH_TIMEOUT(app.setup()->passes() > passes, 5000);
        const int before = Requests(sim).size();

        Modal_answerer answers({loaded, saved});
        Choose(window, "Ap");
        QTRY_COMPARE_WITH_TIMEOUT(Field(window, "Capac"), QString("5000"), 3000);
        QCOMPARE(Field(window, "Filtro"), QString("7"));
        window->Command1()->click();
        QVERIFY(window->SSTab1()->isVisible());
        auto* filtro = window->control<QLineEdit>("Filtro");
        filtro->setFocus();
        filtro->selectAll();
        QTest::keyClicks(filtro, "4");
        QVERIFY(!window->control("Shape10")->isVisible()); // nothing to send offline
        window->Command1()->click();
        QVERIFY(window->opz()->menuAction()->isEnabled());
        for (const char* control : {"Command2", "Campione", "Command4", "Command8", "Command22"})
            QVERIFY2(!window->control(control)->isEnabled(), control);

        Choose(window, "Sal");
        QTRY_VERIFY2_WITH_TIMEOUT(
            QFile::exists(saved + ".stp"),
            qPrintable(QString("%1 dialogs, %2").arg(answers.dialogs).arg(answers.texts.join("/"))),
            3000);
        Param_set expected = Plant_set(5);
        expected.Filtro = "4";
        QCOMPARE(Read(saved + ".stp").toStdString(),
                 Compose_setup_file(expected, Language::Italian));
        QCOMPARE(Requests(sim).size(), before);
        QVERIFY(answers.texts.isEmpty());

        Choose(window, "Econf");
        QCOMPARE(window->Peso()->text(), QString("      "));
        QVERIFY(window->control("Command2")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(window->Peso()->text(), QString("     31"), 3000);
        QVERIFY(Requests(sim).size() > before);
        // The instrument kept its own configuration.
        QCOMPARE(Sent(sim, "1011000005"), 0);
    }

    // A connected save reads the whole configuration first and writes what the window shows.
    void a_connected_save_writes_the_instrument_configuration() {
        Sim_process sim({"--addr", "2", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {2}, 1);
        QTemporaryDir files;
        App_controller app(folder.path());
        app.start();
        Form1* window = Open_setup(app, 2);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(!window->Versione()->text().isEmpty(), 5000);

        const QString path = files.filePath("instrument.stp");
        Modal_answerer answers({path});
        Choose(window, "Sal");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 8000);
        for (const char* block :
             {"0310000007", "0311000005", "0320000008", "0330000008", "0340000006"})
            QVERIFY2(Sent(sim, block) >= 1, block);
        const QByteArray bytes = Read(path);
        QCOMPARE(bytes.toStdString(),
                 Compose_setup_file(window->field_values(), Language::English));
        QVERIFY(bytes.startsWith("Setpoint 1 value  = \t"));
        QVERIFY(bytes.contains("Serial address (ID Code) (From 1 to 32) = \t2\r\n"));
        QVERIFY(answers.texts.isEmpty());
    }
};

QTEST_MAIN(Test_files_e2e)
#include "test_files_e2e.moc"
