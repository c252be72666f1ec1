// The program started as a user starts it: --help and --version answered in a terminal with
// no display, a bad option refused, and --settings DIR used for every settings file. Each
// run gets a home of its own, so no real ~/.config is touched. Every run that opens a port
// names it in ports.ini: the platform's default, /dev/ttyS0, may be a real line. (The folder
// that cannot be had is run by the package check, as a user who cannot open such a line.)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "../support/missing_device.h"
#include "sim_process.h"

namespace {

constexpr int Start_ms = 15000;

QProcessEnvironment Environment(const QString& home, bool offscreen) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    for (const char* name : {"XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    if (offscreen) env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

void Put_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Strum_ini_first_ticked() {
    QByteArray text = " 1\r\n";
    for (int a = 2; a <= 32; ++a)
        text += " 0\r\n";
    return text;
}

// The program running offscreen until the fixture goes; what it says shows in the test's log.
struct Running_program {
    QTemporaryDir dir;
    QProcess process;

    explicit Running_program(const QStringList& arguments,
                             const QProcessEnvironment& extra = QProcessEnvironment()) {
        QDir().mkpath(home());
        QProcessEnvironment env = Environment(home(), true);
        for (const QString& name : extra.keys())
            env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(RZ_PROGRAM, arguments);
    }
    ~Running_program() {
        process.terminate();
        if (!process.waitForFinished(5000)) process.kill();
        process.waitForFinished(5000);
    }
    QString home() const { return dir.filePath("home"); }
};

} // namespace

class Test_program_start : public QObject {
    Q_OBJECT
private slots:
    void text_only_options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("printed");
        const QString version = QStringLiteral("raduzeze " RZ_PROJECT_VERSION "\n");
        QTest::newRow("--version") << QStringList{"--version"} << QStringList{version};
        QTest::newRow("-v") << QStringList{"-v"} << QStringList{version};
        QTest::newRow("--help") << QStringList{"--help"}
                                << QStringList{"Usage: ", "--settings <DIR>", "--version", "--help",
                                               "weight transmitters"};
        QTest::newRow("--help after --settings")
            << QStringList{"--settings", "/tmp", "--help"} << QStringList{"--settings <DIR>"};
        // The window system's own options are checked too, and pass: the application takes them.
        QTest::newRow("window-system options beside --version")
            << QStringList{"-platform", "offscreen", "-style=Fusion", "-reverse", "--version"}
            << QStringList{version};
    }

    // No display and no platform: these must not need a window system.
    void text_only_options() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, printed);
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(Environment(home.path(), false));
        process.start(RZ_PROGRAM, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (printed.size() == 1 && printed.first().startsWith("raduzeze "))
            QCOMPARE(out, printed.first());
        for (const QString& part : printed)
            QVERIFY2(out.contains(part), qPrintable(out));
        QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void bad_command_line_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("unknown option after a good one")
            << QStringList{"--settings", "/tmp", "--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("--settings without its folder")
            << QStringList{"--settings"} << "Missing value after '--settings'.";
        QTest::newRow("--settings with an empty folder")
            << QStringList{"--settings="} << "The folder after '--settings' is empty.";
        QTest::newRow("stray argument") << QStringList{"foo"} << "Unexpected argument 'foo'.";
        QTest::newRow("stray argument after a good option")
            << QStringList{"-platform", "offscreen", "--settings", "/tmp", "foo"}
            << "Unexpected argument 'foo'.";
    }

    // Refused before any window system is touched: no display and no platform, as over SSH.
    void bad_command_line() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(Environment(home.path(), false));
        process.start(RZ_PROGRAM, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.startsWith("raduzeze: " + message + "\n"), qPrintable(err));
        QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // The first start writes prog.ini in the language of the locale the environment names,
    // as Qt reads it from there: the machine's installed locales do not come into it.
    void first_start_speaks_the_system_language_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("language_line");
        const QByteArray italian = "Language (0=Italian 1=English) = 0\r\n";
        const QByteArray english = "Language (0=Italian 1=English) = 1\r\n";
        QTest::newRow("LC_ALL Italian") << "LC_ALL"
                                        << "it_IT.UTF-8" << italian;
        QTest::newRow("LANG Italian of Switzerland") << "LANG"
                                                     << "it_CH.UTF-8" << italian;
        QTest::newRow("LANG English") << "LANG"
                                      << "en_GB.UTF-8" << english;
        QTest::newRow("LANG German") << "LANG"
                                     << "de_DE.UTF-8" << english;
        QTest::newRow("C locale") << "LC_ALL"
                                  << "C" << english;
    }
    void first_start_speaks_the_system_language() {
        QFETCH(QString, variable);
        QFETCH(QString, locale);
        QFETCH(QByteArray, language_line);
        QTemporaryDir folder;
        Put_file(folder.filePath("ports.ini"),
                 "COM1 = " + rz::test::Missing_device().toUtf8() + "\r\n");
        QProcessEnvironment environment;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.insert(name, "");
        environment.insert(variable, locale);
        Running_program program({"--settings", folder.path()}, environment);
        const QString prog_ini = folder.filePath("prog.ini");
        // Written whole, by a rename: once it is there, it is complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(prog_ini), Start_ms);
        QFile file(prog_ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.endsWith(language_line), text.constData());
    }

    // ports.ini and Strum.ini of the named folder lead the program to the simulated bus.
    void settings_folder_leads_to_the_bus() {
        rz::test::Sim_process sim({"--addr", "1", "--weight", "1=1234", "--pace", "0"});
        QVERIFY(sim.started());
        QTemporaryDir folder;
        Put_file(folder.filePath("ports.ini"), "COM1 = " + sim.link().toUtf8() + "\r\n");
        Put_file(folder.filePath("Strum.ini"), Strum_ini_first_ticked());
        Running_program program({"--settings", folder.path()});
        // The weight request of address 1: the program polls what the folder's files say.
        QTRY_VERIFY_WITH_TIMEOUT(sim.log_lines().join('\n').contains(":010400000001FA"), Start_ms);
        QVERIFY(QFileInfo::exists(folder.filePath("prog.ini")));
        // The folder named wins: the user's own is not even made.
        QVERIFY(!QFileInfo::exists(QDir(program.home()).filePath(".config/raduzeze")));
    }
};

QTEST_GUILESS_MAIN(Test_program_start)
#include "test_program_start.moc"
