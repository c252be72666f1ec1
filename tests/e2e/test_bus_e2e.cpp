// raduzeze-bus over raduzeze-sim on the real line: eight instruments, two with a plant's
// configuration, one with another division, one silent. A backup holds what the setup
// window saves for each instrument, byte for byte; a compare finds exactly the fields
// changed; a restore writes the frames of the setup window's load and leaves the file's
// values in the instrument; bad usage reaches no instrument; a pulled adapter is reported
// group by group.
#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <map>

#include "../support/full_disk.h"
#include "../support/plant_set.h"
#include "bus/address_list.h"
#include "bus_program.h"
#include "core/selection_lists.h"
#include "core/texts.h"
#include "files/setup_file.h"
#include "modal_answerer.h"
#include "monitor/bus_jobs_flow.h"
#include "protocol/codec.h"
#include "setup_window.h"

using namespace rz;
using namespace rz::test;

namespace {

QString Setup_file(const QTemporaryDir& dir, const QString& name, const Param_set& set,
                   Language language = Language::English) {
    const QString path = dir.filePath(name);
    Write(path, QByteArray::fromStdString(Compose_setup_file(set, language)));
    return path;
}

// A write request without its address and LRC: the same write to any instrument.
QStringList Writes_to(const Sim_process& sim, int address) {
    const QString to = QString::fromStdString(Address_part(address));
    QStringList writes;
    for (QString request : Requests(sim)) {
        // The log writes the line end as the text \r\n; the LRC before it depends on the address.
        if (request.endsWith("\\r\\n")) request.chop(4);
        const QString function = request.mid(3, 2);
        if (request.mid(1, 2) == to && (function == "06" || function == "10" || function == "0F"))
            writes << request.mid(3, request.size() - 3 - 2);
    }
    return writes;
}

QString Caption(const char* label) {
    return QString::fromStdString(Text(std::string("Form1.") + label, Language::English)).trimmed();
}

// Saves the instrument's configuration through its setup window, as the user does, and
// leaves the window again.
QByteArray Saved_by_window(App_controller& app, int address, const QString& path) {
    Form1* window = Open_setup(app, address);
    if (!window) return "(no setup window)";
    if (!QTest::qWaitFor([&] { return !window->Versione()->text().isEmpty(); }, 8000))
        return "(no version)";
    {
        Modal_answerer answers({path});
        window->control<QAction>("Sal")->trigger();
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 15000)) return "(not saved)";
    }
    Next_modal_answer leave("OKButton");
    window->close();
    if (!QTest::qWaitFor([&] { return app.monitor() != nullptr; }, 8000)) return "(not left)";
    return Read(path);
}

} // namespace

class Test_bus_e2e : public QObject {
    Q_OBJECT
private slots:
    void a_backup_holds_what_the_setup_window_saves() {
        Sim_process sim({"--addr", "1-8", "--pace", "19200", "--silent", "6", "--div", "3=8"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3, 4, 5, 6, 7, 8}, 1);
        QTemporaryDir files;
        for (int address : {2, 7}) {
            const QString plant =
                Setup_file(files, QString("plant%1.stp").arg(address), Plant_set(address),
                           address == 2 ? Language::Italian : Language::English);
            QCOMPARE(
                Run_bus(folder, {"restore", "--address", QString::number(address), "--file", plant})
                    .exit_code,
                0);
        }

        const QString backup = files.filePath("backup");
        const Bus_run run = Run_bus(folder, {"backup", "--dir", backup});
        QCOMPARE(run.exit_code, 3);
        QCOMPARE(run.out.size(), 8);
        QCOMPARE(run.out[5], QString("addr06.stp\t-\tno answer"));
        QVERIFY(!QFile::exists(QDir(backup).filePath("addr06.stp")));
        const QStringList log = QString::fromUtf8(Read(QDir(backup).filePath("backup.txt")))
                                    .split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(log.size(), 10);
        QVERIFY(log[0].startsWith("date\t" + QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY(log[1].startsWith("program\traduzeze "));
        QCOMPARE(log.mid(2), run.out);

        App_controller app(folder.path());
        app.start();
        for (int address : {1, 2, 3, 4, 5, 7, 8}) {
            const QString name = QString::fromStdString(Backup_file_name(address));
            const QByteArray saved = Saved_by_window(app, address, files.filePath("w-" + name));
            QCOMPARE(Read(QDir(backup).filePath(name)), saved);
        }
        const auto plant =
            Read_setup_file(Read(QDir(backup).filePath("addr02.stp")).toStdString()).values;
        QCOMPARE(QString::fromStdString(plant.at(2)).trimmed(), QString("5000")); // capacity
    }

    void a_compare_finds_exactly_the_changed_fields() {
        Sim_process sim({"--addr", "2-3", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {2, 3}, 1);
        QTemporaryDir files;
        const QString plant = Setup_file(files, "plant.stp", Plant_set(2));
        QCOMPARE(Run_bus(folder, {"restore", "--address", "2", "--file", plant}).exit_code, 0);
        const qsizetype written = Writes_to(sim, 2).size();
        const Bus_run same = Run_bus(folder, {"compare", "--address", "2", "--file", plant});
        QCOMPARE(same.exit_code, 0);
        QCOMPARE(same.out, QStringList{"same"});

        Param_set changed = Plant_set(2);
        changed.Filtro = " 4";
        changed.Baud = 2;
        const QString other = Setup_file(files, "other.stp", changed, Language::Italian);
        const Bus_run differ = Run_bus(folder, {"compare", "--address", "2", "--file", other});
        QCOMPARE(differ.exit_code, 1);
        const auto baud = [](int index) {
            return QString::fromUtf8(List_text(List_id::Baud, index, 1).data());
        };
        QCOMPARE(differ.out, (QStringList{Caption("Label20") + "\t7\t4",
                                          Caption("Label33") + "\t" + baud(3) + "\t" + baud(2)}));

        // A backup folder against the bus: each file against the instrument at its address.
        const QString backup = files.filePath("backup");
        QCOMPARE(Run_bus(folder, {"backup", "--dir", backup, "--addresses", "2-3"}).exit_code, 0);
        QFile::remove(QDir(backup).filePath("addr02.stp"));
        QVERIFY(QFile::copy(other, QDir(backup).filePath("addr02.stp")));
        const Bus_run folder_run = Run_bus(folder, {"compare", "--dir", backup});
        QCOMPARE(folder_run.exit_code, 1);
        QCOMPARE(folder_run.out.size(), 3);
        QVERIFY(folder_run.out[0].startsWith("2\t" + Caption("Label20") + "\t7\t4"));
        QCOMPARE(folder_run.out[2], QString("3\tsame"));
        // Nothing was written by any compare.
        QCOMPARE(Writes_to(sim, 2).size(), written);
    }

    // A backup's labels are in the settings' language unless --language says otherwise.
    void a_backup_speaks_the_settings_language() {
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder italian(sim.link(), {1}, 0);
        QTemporaryDir files;
        const auto first_label = [&](const QStringList& options) {
            const QString dir = files.filePath(options.join('-'));
            if (Run_bus(italian, QStringList{"backup", "--dir", dir} + options).exit_code != 0)
                return QString("(failed)");
            return QString::fromStdString(
                From_windows_1252(Read(QDir(dir).filePath("addr01.stp")).toStdString()));
        };
        const auto label = [](Language language) {
            return QString::fromStdString(Text("Form1.Label5", language));
        };
        QVERIFY(first_label({}).startsWith(label(Language::Italian)));
        QVERIFY(first_label({"--language", "en"}).startsWith(label(Language::English)));
    }

    // A port another program holds is told as such, with the program, not as a permission.
    void a_port_held_by_another_program_is_named() {
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1}, 1);
        Bus_process holder;
        QVERIFY(holder.start({"--settings", folder.path(), "weights", "--passes", "100000"}));
        QTRY_VERIFY_WITH_TIMEOUT(Read(holder.dir.filePath("out")).count('\n') >= 2, 10000);
        const Bus_run scan = Run_bus(folder, {"scan"});
        QCOMPARE(scan.exit_code, 2);
        QVERIFY2(scan.err.contains(QString("the port is in use by another program: raduzeze-bus "
                                           "(process %1)")
                                       .arg(holder.process.pid())),
                 qPrintable(scan.err));
        holder.process.signal(SIGINT);
        QCOMPARE(holder.finish().exit_code, 130);
    }

    // The scan finds the answering addresses with their versions; the weights come as the
    // recording writes them, one row a pass, and an address that gave no reading in any pass
    // (silent, or served by no instrument) fails the run by name.
    void scan_and_weights_from_the_command_line() {
        Sim_process sim({"--addr", "1-3", "--pace", "19200", "--silent", "2", "--version", "3=47",
                         "--weight", "1=1234"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2}, 1);
        const Bus_run scan = Run_bus(folder, {"scan"});
        QCOMPARE(scan.exit_code, 0);
        QCOMPARE(scan.out, (QStringList{"1 3.1", "3 4.7"}));

        const Bus_run weights = Run_bus(folder, {"weights", "--passes", "3"});
        QCOMPARE(weights.exit_code, 3);
        QCOMPARE(weights.out.size(), 4);
        QCOMPARE(weights.out[0], QString("time,addr1,addr2,state\r"));
        for (const QString& row : weights.out.mid(1))
            QVERIFY2(row.section(',', 1) == "1234,,\r", qPrintable(row));
        QCOMPARE(weights.err, QString("raduzeze-bus: address 2 never answered: no reading in any "
                                      "of the 3 passes\n"));

        const Bus_run unserved = Run_bus(folder, {"weights", "--addresses", "3-4"});
        QCOMPARE(unserved.exit_code, 3);
        QCOMPARE(unserved.out.size(), 2);
        QCOMPARE(unserved.err, QString("raduzeze-bus: address 4 never answered: no reading in the "
                                       "pass\n"));
        const Bus_run answered =
            Run_bus(folder, {"weights", "--addresses", "1,3", "--passes", "2"});
        QCOMPARE(answered.exit_code, 0);
        QCOMPARE(answered.err, QString());
    }

    // Results that cannot be written (a full disk) fail the run, with the reason, whatever the
    // command found: the weights stop at once, before a request; a compare goes on to its end.
    void output_that_cannot_be_written_fails_the_run_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::newRow("weights") << QStringList{"weights", "--passes", "20"} << false;
        QTest::newRow("compare with differences")
            << QStringList{"compare", "--address", "1", "--file", "@plant"} << true;
    }
    void output_that_cannot_be_written_fails_the_run() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1}, 1);
        QTemporaryDir files;
        arguments.replaceInStrings("@plant", Setup_file(files, "plant.stp", Plant_set(1)));
        Child_process bus;
        QVERIFY(bus.start(RZ_BUS_PROGRAM, QStringList{"--settings", folder.path()} + arguments,
                          "/dev/full", files.filePath("err")));
        QVERIFY(bus.wait_for_end(Bus_run_ms));
        QCOMPARE(bus.exit_code(), std::optional<int>(3));
        const QString err = QString::fromUtf8(Read(files.filePath("err")));
        QVERIFY2(err.contains("cannot write the results on standard output: No space left on "
                              "device"),
                 qPrintable(err));
        QCOMPARE(Requests(sim).isEmpty(), !asked);
    }

    // Ctrl-C while a job runs: it stops at its next request, tells what it had done, and the
    // run ends with 130, as a shell shows a program that Ctrl-C ended.
    void ctrl_c_ends_every_job_with_130_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("told");
        QTest::newRow("scan") << QStringList{"scan"} << ":03"
                              << "1 3.1\n2 3.1\n";
        QTest::newRow("backup") << QStringList{"backup", "--dir", "@dir/backup"} << ":02"
                                << "addr01.stp\t3.1\tok\n";
        QTest::newRow("compare") << QStringList{"compare", "--dir", "@dir/plant"} << ":02"
                                 << "address 4: not done, the job ended first";
        // Stopped once a row is out; every row went out whole.
        QTest::newRow("weights") << QStringList{"weights", "--passes", "1000000"} << ""
                                 << "time,addr1,addr2,addr3,addr4,state\r\n";
    }
    void ctrl_c_ends_every_job_with_130() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, asked);
        QFETCH(QString, told);
        Sim_process sim({"--addr", "1-4", "--pace", "19200", "--delay", "20"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3, 4}, 1);
        QTemporaryDir files;
        QVERIFY(QDir().mkpath(files.filePath("plant")));
        for (int address : {1, 2, 3, 4})
            Setup_file(files, "plant/" + QString::fromStdString(Backup_file_name(address)),
                       Plant_set(address));
        arguments.replaceInStrings("@dir", files.path());
        Bus_process bus;
        QVERIFY(bus.start(QStringList{"--settings", folder.path()} + arguments));
        if (asked.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(Lines(Read(bus.dir.filePath("out"))).size() >= 2, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(
                !Requests(sim).filter(QRegularExpression("^" + asked)).isEmpty(), 20000);
        bus.process.signal(SIGINT);
        const Bus_run run = bus.finish();
        QCOMPARE(run.exit_code, 130);
        const QString said = run.out.join('\n') + '\n' + run.err;
        QVERIFY2(said.contains(told), qPrintable(said));
        if (asked.isEmpty())
            for (const QString& row : run.out)
                QVERIFY2(row.count(',') == 5 && row.endsWith('\r'), qPrintable(row));
    }

    // The files of a folder that look like a backup's but are not named addr01.stp ...
    // addr32.stp are told one by one and left alone; the job goes on with the others.
    void a_folder_job_tells_the_files_it_ignores() {
        Sim_process sim({"--addr", "1-3", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3}, 1);
        QTemporaryDir files;
        QVERIFY(QDir().mkpath(files.filePath("b")));
        Setup_file(files, "b/addr01.stp", Plant_set(1));
        Setup_file(files, "b/ADDR02.STP", Plant_set(2));
        Setup_file(files, "b/addr3.stp", Plant_set(3));
        Write(files.filePath("b/notes.txt"), "Plant notes\r\n");
        const Bus_run run = Run_bus(folder, {"restore", "--dir", files.filePath("b")});
        QCOMPARE(run.exit_code, 0);
        QCOMPARE(run.out.size(), 8);
        for (const QString& line : run.out)
            QVERIFY2(line.startsWith("1\t") && line.endsWith("\tok"), qPrintable(line));
        const QString hint = " ignored: a backup's files are named addr01.stp ... addr32.stp\n";
        QCOMPARE(run.err, "raduzeze-bus: " + files.filePath("b/ADDR02.STP") + hint +
                              "raduzeze-bus: " + files.filePath("b/addr3.stp") + hint);
        QCOMPARE(Writes_to(sim, 2), QStringList{});
        QCOMPARE(Writes_to(sim, 3), QStringList{});
    }

    // The window loads a file into the instrument, then raduzeze-bus restores the same file
    // into it: the same writes, the serial block moved last; the instrument holds the file.
    void a_restore_writes_the_frames_of_the_setup_load() {
        Sim_process sim({"--addr", "4", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {4}, 1);
        QTemporaryDir files;
        const QString plant = Setup_file(files, "plant.stp", Plant_set(4));
        {
            App_controller app(folder.path());
            app.start();
            Form1* window = Open_setup(app, 4);
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(!window->Versione()->text().isEmpty(), 8000);
            Modal_answerer answers({plant});
            window->control<QAction>("Ap")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(
                Writes_to(sim, 4).filter(QRegularExpression("^104000")).size(), 1, 20000);
            QVERIFY(answers.texts.isEmpty());
        }
        QStringList loaded = Writes_to(sim, 4);
        QCOMPARE(Run_bus(folder, {"compare", "--address", "4", "--file", plant}).exit_code, 0);

        const Bus_run run = Run_bus(folder, {"restore", "--address", "4", "--file", plant});
        QCOMPARE(run.exit_code, 0);
        QCOMPARE(run.out, (QStringList{"Configuration\tok", "Operating mode\tok", "Division\tok",
                                       "Set-points\tok", "Parameters\tok", "Relay Outputs\tok",
                                       "Analog\tok", "Serial\tok"}));
        QStringList restored = Writes_to(sim, 4).mid(loaded.size());
        QVERIFY2(restored.last().startsWith("103000"), qPrintable(restored.join(' ')));
        QVERIFY(!loaded.last().startsWith("103000"));
        loaded.sort();
        restored.sort();
        QCOMPARE(restored, loaded);
        QCOMPARE(Run_bus(folder, {"compare", "--address", "4", "--file", plant}).exit_code, 0);
    }

    // From the monitor's Bus menu: a backup of the ticked instruments, then a restore that
    // shows the comparison first and writes only once asked; the polling goes on after each.
    void the_monitor_backs_up_and_restores_after_showing_the_comparison() {
        Sim_process sim({"--addr", "1-3", "--pace", "19200", "--silent", "3"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3}, 1);
        QTemporaryDir files;
        const QString backup = files.filePath("backup");
        QVERIFY(QDir().mkpath(backup));
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 0, 5000);
        Form2* window = app.monitor()->window();
        // Each job ends with its summary shown.
        QSignalSpy ended(app.monitor()->bus_jobs(), &Bus_jobs_flow::job_ended);

        {
            Modal_answerer answers({backup});
            window->backup_configurations()->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        }
        Job_summary_dialog* summary = app.monitor()->bus_jobs()->summary();
        QVERIFY2(summary->summary().contains("Address 3 (addr03.stp)\n    no answer"),
                 qPrintable(summary->summary()));
        QVERIFY(QFile::exists(QDir(backup).filePath("addr01.stp")));
        QVERIFY(QFile::exists(QDir(backup).filePath("addr02.stp")));
        QVERIFY(!QFile::exists(QDir(backup).filePath("addr03.stp")));
        QVERIFY(Read(QDir(backup).filePath("backup.txt")).contains("addr03.stp\t-\tno answer"));
        auto* close_button = summary->findChild<QPushButton*>("close");
        QVERIFY(close_button);
        close_button->click();
        int passes = app.monitor()->passes();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > passes + 1, 5000);

        QFile::remove(QDir(backup).filePath("addr02.stp"));
        Setup_file(files, "backup/addr01.stp", Plant_set(1));
        // A file named like none of a backup's is named before the job, and left out.
        Write(QDir(backup).filePath("ADDR02.STP"), "Setpoint 1 value  = \t  1\r\n");
        {
            Modal_answerer answers({backup});
            window->restore_configurations()->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 20000);
            QVERIFY2(answers.texts.join('|').contains("are left out:\nADDR02.STP"),
                     qPrintable(answers.texts.join('|')));
        }
        summary = app.monitor()->bus_jobs()->summary();
        QVERIFY2(summary->summary().contains(Caption("Label20") + ": instrument "),
                 qPrintable(summary->summary()));
        QCOMPARE(Sent(sim, "1011000005"), 0);
        auto* write_button = summary->findChild<QPushButton*>("write");
        QVERIFY(write_button);
        // Enter keeps the instruments as they are: writing takes a press of Write itself.
        QVERIFY(summary->findChild<QPushButton*>("dont_write")->isDefault());
        QVERIFY(!write_button->isDefault() && !write_button->autoDefault());
        write_button->click();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 20000);
        summary = app.monitor()->bus_jobs()->summary();
        QVERIFY2(summary->summary().contains("Parameters: ok\n"), qPrintable(summary->summary()));
        QVERIFY(summary->summary().contains("Serial: ok"));
        QCOMPARE(Sent(sim, "1011000005"), 1);
        passes = app.monitor()->passes();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > passes + 1, 5000);
    }

    // A backup folder holds one backup: a second backup with an instrument silent leaves no
    // old file of it; one that ends early (Ctrl-C) or meets a full disk leaves the earlier
    // backup byte for byte as it was, and says so.
    void a_backup_folder_holds_one_backup_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("says"); // on standard error; empty: the new backup is in
        QTest::newRow("an instrument silent") << "silent"
                                              << "";
        QTest::newRow("Ctrl-C midway") << "interrupt"
                                       << "the earlier backup in ";
        QTest::newRow("a full disk") << "full"
                                     << "No space left on device";
    }
    void a_backup_folder_holds_one_backup() {
        QFETCH(QString, ending);
        QFETCH(QString, says);
        Full_disk disk;
        if (ending == "full" && !disk.mounted()) QSKIP(qPrintable(disk.why_not()));
        QStringList options{"--addr", "1-6", "--pace", "19200", "--delay", "20"};
        if (ending == "silent")
            options << "--silent"
                    << "4";
        Sim_process sim(options);
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3, 4, 5, 6}, 1);
        QTemporaryDir files;
        const QDir backup(ending == "full" ? disk.file_path("backup") : files.filePath("backup"));
        QVERIFY(backup.mkpath("."));
        for (int address = 1; address <= 6; ++address) {
            const QString name = QString::fromStdString(Backup_file_name(address));
            Write(backup.filePath(name), "earlier " + name.toUtf8() + "\r\n");
        }
        Write(backup.filePath("backup.txt"), "date\tearlier\r\n");
        const QStringList names =
            backup.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        std::map<QString, QByteArray> earlier;
        for (const QString& name : names)
            earlier[name] = Read(backup.filePath(name));
        if (ending == "full") QVERIFY(disk.fill());

        Bus_process bus;
        QVERIFY(bus.start({"--settings", folder.path(), "backup", "--dir", backup.path()}));
        if (ending == "interrupt") {
            QTRY_VERIFY_WITH_TIMEOUT(Requests(sim).filter(QRegularExpression("^:03")).size() > 0,
                                     20000);
            bus.process.signal(SIGINT);
        }
        const Bus_run run = bus.finish();
        // Ctrl-C ends with the status of its signal; any other failure with 3.
        QCOMPARE(run.exit_code, ending == "interrupt" ? 130 : 3);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        std::map<QString, QByteArray> after;
        for (const QString& name :
             backup.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            after[name] = Read(backup.filePath(name));
        if (!says.isEmpty()) {
            QVERIFY2(run.err.contains("is kept as it was"), qPrintable(run.err));
            QCOMPARE(after, earlier);
            return;
        }
        QVERIFY(!after.contains("addr04.stp"));
        QCOMPARE(after.size(), std::size_t(6));
        QVERIFY(after.at("backup.txt").contains("addr04.stp\t-\tno answer\r\n"));
        for (int address : {1, 2, 3, 5, 6})
            QVERIFY(after.at(QString::fromStdString(Backup_file_name(address)))
                        .startsWith("Setpoint 1 value"));
    }

    // The monitor's backup onto a full disk: the summary says the earlier backup is left as
    // it was, and it is, byte for byte.
    void the_monitor_keeps_the_earlier_backup_on_a_full_disk() {
        Full_disk disk;
        if (!disk.mounted()) QSKIP(qPrintable(disk.why_not()));
        Sim_process sim({"--addr", "1-2", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2}, 1);
        const QString backup = disk.file_path("backup");
        QVERIFY(QDir().mkpath(backup));
        const QByteArray earlier = "earlier addr01.stp\r\n";
        Write(QDir(backup).filePath("addr01.stp"), earlier);
        Write(QDir(backup).filePath("backup.txt"), "date\tearlier\r\n");
        QVERIFY(disk.fill());
        App_controller app(folder.path());
        app.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 0, 5000);
        QSignalSpy ended(app.monitor()->bus_jobs(), &Bus_jobs_flow::job_ended);
        {
            Modal_answerer answers({backup});
            app.monitor()->window()->backup_configurations()->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
            // The earlier backup is replaced only once the user agreed, having seen its date.
            QCOMPARE(answers.texts, QStringList{"The folder already holds a backup (earlier). "
                                                "Replace it with a new one?"});
        }
        const QString summary = app.monitor()->bus_jobs()->summary()->summary();
        QVERIFY2(summary.contains("A file of the backup could not be written: " + backup +
                                  " is left as it was.\ncannot write addr01.stp: No space left"),
                 qPrintable(summary));
        QVERIFY2(!summary.contains("\n    ok"), qPrintable(summary));
        QCOMPARE(Read(QDir(backup).filePath("addr01.stp")), earlier);
        QCOMPARE(Read(QDir(backup).filePath("backup.txt")), QByteArray("date\tearlier\r\n"));
        QCOMPARE(QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"addr01.stp", "backup.txt"}));
    }

    void bad_usage_reaches_no_instrument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("address off the bus")
            << QStringList{"restore", "--address", "40", "--file", "@plant"} << "from 1 to 32";
        QTest::newRow("list downwards")
            << QStringList{"backup", "--dir", "@dir", "--addresses", "3-1"} << "runs downwards";
        QTest::newRow("folder that cannot be written")
            << QStringList{"backup", "--dir", "/dev/null/backup", "--addresses", "1"}
            << "cannot write in /dev/null/backup";
        QTest::newRow("not a setup file")
            << QStringList{"restore", "--address", "1", "--file", "@notes"}
            << "is not a setup file";
        QTest::newRow("folder without setup files")
            << QStringList{"restore", "--dir", "@dir"} << "no setup file";
        QTest::newRow("port that cannot be opened")
            << QStringList{"--port", "/dev/raduzeze-none", "restore", "--address", "1", "--file",
                           "@plant"}
            << "cannot open /dev/raduzeze-none";
        QTest::newRow("backup on a port that cannot be opened")
            << QStringList{"--port", "/dev/raduzeze-none", "backup", "--dir",
                           "@new",   "--addresses",        "1"}
            << "cannot open /dev/raduzeze-none";
    }
    void bad_usage_reaches_no_instrument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1}, 1);
        QTemporaryDir files;
        const QString plant = Setup_file(files, "plant.stp", Plant_set(1));
        Write(files.filePath("notes.txt"), "Plant notes\r\nline two\r\n");
        arguments.replaceInStrings("@plant", plant);
        arguments.replaceInStrings("@notes", files.filePath("notes.txt"));
        arguments.replaceInStrings("@dir", files.path());
        arguments.replaceInStrings("@new", files.filePath("new"));
        const Bus_run run = Run_bus(folder, arguments);
        QCOMPARE(run.exit_code, 2);
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QCOMPARE(run.out, QStringList{});
        QCOMPARE(Requests(sim), QStringList{});
        // Not even the backup's folder is made.
        QVERIFY(!QFileInfo::exists(files.filePath("new")));
    }

    // A restore cut short while the parameters' block is on the line, by a pulled adapter or
    // by Ctrl-C: the groups before it were written, the one in hand written or failed, the
    // rest not written, and the report says so group by group.
    void a_restore_cut_short_is_reported_group_by_group_data() {
        QTest::addColumn<bool>("pulled");
        QTest::addColumn<QString>("says");
        QTest::addColumn<int>("exit_code");
        QTest::newRow("adapter pulled") << true << "the line was lost" << 3;
        QTest::newRow("Ctrl-C") << false << "not every group was written" << 130;
    }
    void a_restore_cut_short_is_reported_group_by_group() {
        QFETCH(bool, pulled);
        QFETCH(QString, says);
        QFETCH(int, exit_code);
        Sim_process sim({"--addr", "3", "--pace", "19200", "--delay", "20"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {3}, 1);
        QTemporaryDir files;
        Bus_process bus;
        QVERIFY(bus.start({"--settings", folder.path(), "restore", "--address", "3", "--file",
                           Setup_file(files, "plant.stp", Plant_set(3))}));
        QTRY_VERIFY_WITH_TIMEOUT(
            Writes_to(sim, 3).filter(QRegularExpression("^101100")).size() == 1, 20000);
        if (pulled)
            sim.kill();
        else
            bus.process.signal(SIGINT);
        const Bus_run run = bus.finish();
        QCOMPARE(run.exit_code, exit_code);
        QCOMPARE(run.out.size(), 8);
        QStringList outcomes;
        for (const QString& line : run.out)
            outcomes << line.section('\t', 1);
        // Configuration, mode, division and set-points went before the parameters' block.
        QCOMPARE(outcomes.mid(0, 4), QStringList(4, "ok"));
        const qsizetype first_unwritten = outcomes.indexOf("not written");
        QVERIFY2(first_unwritten >= 5, qPrintable(outcomes.join(',')));
        QCOMPARE(outcomes.mid(first_unwritten), QStringList(8 - first_unwritten, "not written"));
        QVERIFY2(outcomes[first_unwritten - 1] != "not written", qPrintable(outcomes.join(',')));
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
    }
};

QTEST_MAIN(Test_bus_e2e)
#include "test_bus_e2e.moc"
