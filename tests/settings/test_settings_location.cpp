// Where the settings live: beside a writable program folder, else in the user's folder seeded
// from beside the program, or in a folder named on the command line; and a folder that cannot
// be had gives a session folder and the reason, once. The probe is injected so that a folder
// is read-only even for root; the real probe is tested on its own.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "file_bytes.h"
#include "settings/settings_location.h"

using namespace rz;
using rz::test::File_bytes;
using rz::test::Put_file;

namespace {

// The files the program may have put in a folder: an installed layout's own uninstaller
// (Windows) is not one of them.
QStringList Files_in(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll(Windows_uninstaller_name);
    return files;
}

// The real probe, except for the folders named here, which refuse as a read-only mount would.
Write_probe Refusing(QStringList folders) {
    return [folders](const QString& folder) {
        if (folders.contains(folder)) return Folder_check{false, "Read-only file system"};
        return Try_writing_in(folder);
    };
}

QByteArray Content_of(const QString& name) {
    return "beside: " + name.toLatin1() + "\r\n";
}

constexpr char Menu_entry[] = "share/applications/raduzeze.desktop";

// A program folder (a portable copy's, or the bin of an installed layout), a home whose
// configuration folder does not exist yet, and a folder for the command line, all in one
// temporary tree.
struct Places {
    QTemporaryDir root;
    QString program;
    QString user = root.filePath("home/.config/raduzeze");
    QString chosen = root.filePath("buses/line2");

    explicit Places(const QStringList& beside, bool installed = false)
        : program(root.filePath(installed ? "usr/bin" : "opt/raduzeze")) {
        QDir().mkpath(program);
        if (installed) {
            QDir().mkpath(root.filePath("usr/share/applications"));
            Put_file(root.filePath(QString("usr/") + Menu_entry), "[Desktop Entry]\n");
#ifdef Q_OS_WIN
            Put_file(QDir(program).filePath(Windows_uninstaller_name), "MZ");
#endif
        }
        for (const QString& name : beside)
            Put_file(QDir(program).filePath(name), Content_of(name));
    }
    Settings_places with(bool chosen_given) const {
        return {program, user, chosen_given ? chosen : QString(), Is_installed_layout(program)};
    }
};

} // namespace

class Test_settings_location : public QObject {
    Q_OBJECT
private slots:
    void choice_data() {
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QStringList>("user_has");
        QTest::addColumn<bool>("program_writable");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("chosen_given");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("seeded");
        const QStringList all = {"prog.ini", "Strum.ini", "ports.ini"};
        const int beside = int(Settings_kind::Beside_program);
        const int per_user = int(Settings_kind::Per_user);
        const int chosen = int(Settings_kind::Chosen);
        QTest::newRow("writable program folder: as before")
            << all << QStringList() << true << false << false << beside << QStringList();
        QTest::newRow("read-only, nothing beside") << QStringList() << QStringList() << false
                                                   << false << false << per_user << QStringList();
        QTest::newRow("read-only, all three beside: all copied")
            << all << QStringList() << false << false << false << per_user << all;
        QTest::newRow("read-only, user has prog.ini: the others copied")
            << all << QStringList{"prog.ini"} << false << false << false << per_user
            << QStringList{"Strum.ini", "ports.ini"};
        QTest::newRow("read-only, only ports.ini beside")
            << QStringList{"ports.ini"} << QStringList() << false << false << false << per_user
            << QStringList{"ports.ini"};
        // Root writes /usr/bin: an installed program keeps to the user's folder all the same.
        QTest::newRow("installed, writable (root): per user, all copied")
            << all << QStringList() << true << true << false << per_user << all;
        QTest::newRow("installed, writable, nothing beside")
            << QStringList() << QStringList() << true << true << false << per_user << QStringList();
        QTest::newRow("installed, read-only: per user")
            << all << QStringList{"prog.ini"} << false << true << false << per_user
            << QStringList{"Strum.ini", "ports.ini"};
        QTest::newRow("chosen wins over a writable program folder")
            << all << QStringList() << true << false << true << chosen << QStringList();
        QTest::newRow("chosen wins over the user's folder, not seeded")
            << all << QStringList() << false << false << true << chosen << QStringList();
        QTest::newRow("chosen wins over an installed program")
            << all << QStringList() << true << true << true << chosen << QStringList();
    }

    void choice() {
        QFETCH(QStringList, beside);
        QFETCH(QStringList, user_has);
        QFETCH(bool, program_writable);
        QFETCH(bool, installed);
        QFETCH(bool, chosen_given);
        QFETCH(int, kind);
        QFETCH(QStringList, seeded);
        Places places(beside, installed);
        if (!user_has.isEmpty()) QDir().mkpath(places.user);
        for (const QString& name : user_has)
            Put_file(QDir(places.user).filePath(name), "the user's own\r\n");
        const QStringList refused = program_writable ? QStringList() : QStringList{places.program};

        const Settings_location location =
            Locate_settings(places.with(chosen_given), Refusing(refused));

        QCOMPARE(int(location.kind), kind);
        QVERIFY(location.reason.isEmpty());
        QVERIFY(location.seed_errors.isEmpty());
        QCOMPARE(location.seeded, seeded);
        const QString expected = kind == int(Settings_kind::Beside_program) ? places.program
                                 : kind == int(Settings_kind::Per_user)     ? places.user
                                                                            : places.chosen;
        QCOMPARE(location.folder, expected);
        QVERIFY(QFileInfo(location.folder).isDir());
        // A folder not chosen is not even created.
        QCOMPARE(QFileInfo::exists(places.user),
                 kind == int(Settings_kind::Per_user) || !user_has.isEmpty());
        QCOMPARE(QFileInfo::exists(places.chosen), chosen_given);
        // The copies are the files beside the program; the user's own file is left as it was.
        for (const QString& name : seeded)
            QCOMPARE(File_bytes(QDir(location.folder).filePath(name)), Content_of(name));
        for (const QString& name : user_has)
            QCOMPARE(File_bytes(QDir(places.user).filePath(name)),
                     QByteArray("the user's own\r\n"));
        // Nothing is written beside the program, and no probe file is left anywhere.
        QCOMPARE(Files_in(places.program), beside.isEmpty() ? QStringList() : Sorted(beside));
        QVERIFY(!Files_in(location.folder).join(' ').contains(".raduzeze-"));
    }

    // A folder that cannot be made or written: the reason is kept to be told once, and the
    // run goes on in a session folder of its own, which goes with the run.
    void unusable_folder_data() {
        QTest::addColumn<bool>("chosen_given");
        QTest::addColumn<bool>("refused_after_creation");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("seeded");
        QTest::newRow("home is a file")
            << false << false << "Not a directory" << QStringList{"prog.ini", "ports.ini"};
        QTest::newRow("chosen folder below a file: not seeded")
            << true << false << "Not a directory" << QStringList();
        QTest::newRow("user folder made but not writable")
            << false << true << "Read-only file system" << QStringList{"prog.ini", "ports.ini"};
    }

    void unusable_folder() {
        QFETCH(bool, chosen_given);
        QFETCH(bool, refused_after_creation);
        QFETCH(QString, reason);
        QFETCH(QStringList, seeded);
        Places places({"prog.ini", "ports.ini"});
        if (!refused_after_creation) {
            // The home is a plain file, so nothing can be made below it, not even by root.
            Put_file(places.root.filePath("home"), "not a folder");
            Put_file(places.root.filePath("buses"), "not a folder");
        }
        const QString failed = chosen_given ? places.chosen : places.user;
        QString session;
        {
            const Settings_location location =
                Locate_settings(places.with(chosen_given), Refusing({places.program, places.user}));
            QCOMPARE(int(location.kind), int(Settings_kind::Session));
            QCOMPARE(location.failed_folder, failed);
            QCOMPARE(location.reason, reason);
            QCOMPARE(location.seeded, seeded);
            session = location.folder;
            QVERIFY(!session.isEmpty());
            QVERIFY(!session.startsWith(places.root.path()));
            QVERIFY(Try_writing_in(session).ok);
            for (const QString& name : seeded)
                QCOMPARE(File_bytes(QDir(session).filePath(name)), Content_of(name));
        }
        QVERIFY2(!QFileInfo::exists(session), qPrintable(session));
    }

    // An installed layout wherever its prefix was unpacked; nothing else is one.
    void installed_layout_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("installed");
#ifdef Q_OS_WIN
        QTest::newRow("installed, its uninstaller beside it")
            << "Program Files/RADUZEZE" << QStringList{"Program Files/RADUZEZE/uninstall.exe"}
            << true;
        QTest::newRow("a portable copy") << "RADUZEZE" << QStringList() << false;
        QTest::newRow("a Linux layout means nothing here")
            << "usr/bin" << QStringList{"usr/" + QString(Menu_entry)} << false;
#else
        QTest::newRow("package in /usr")
            << "usr/bin" << QStringList{"usr/" + QString(Menu_entry)} << true;
        QTest::newRow("cmake --install to a prefix of one's own")
            << "opt/raduzeze/bin" << QStringList{"opt/raduzeze/" + QString(Menu_entry)} << true;
        QTest::newRow("a bin without share beside it") << "tools/bin" << QStringList() << false;
        QTest::newRow("a share without our menu entry")
            << "usr/bin" << QStringList{"usr/share/applications/other.desktop"} << false;
        QTest::newRow("the build folder, whatever is beside it")
            << "build" << QStringList{QString(Menu_entry)} << false;
        QTest::newRow("a portable copy") << "raduzeze" << QStringList() << false;
#endif
    }
    void installed_layout() {
        QFETCH(QString, program);
        QFETCH(QStringList, files);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(program));
        for (const QString& file : files) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
            Put_file(root.filePath(file), "[Desktop Entry]\n");
        }
        QCOMPARE(Is_installed_layout(root.filePath(program)), installed);
    }

    // The folder the system keeps for a user's settings: on Windows the roaming one, which
    // follows the user to another PC of the domain.
    void user_folder_is_the_systems() {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("raduzeze");
        const QString folder = User_settings_folder();
        QCoreApplication::setApplicationName(name);
#ifdef Q_OS_WIN
        const QString expected = qEnvironmentVariable("APPDATA") + "/raduzeze";
#else
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        const QString expected =
            (config.isEmpty() ? QDir::homePath() + "/.config" : config) + "/raduzeze";
#endif
        QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(QDir::fromNativeSeparators(expected)));
    }

    void relative_chosen_folder_is_made_absolute() {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const Settings_location location = Locate_settings({dir.path(), {}, "a/../b"});
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(location.folder, QDir(dir.path()).filePath("b"));
        QVERIFY(QFileInfo(location.folder).isDir());
    }

    void real_probe_data() {
        QTest::addColumn<QString>("below_root");
        QTest::addColumn<bool>("ok");
        QTest::newRow("writable folder") << "" << true;
        QTest::newRow("missing folder") << "missing" << false;
        QTest::newRow("below a file") << "file/sub" << false;
    }

    void real_probe() {
        QFETCH(QString, below_root);
        QFETCH(bool, ok);
        QTemporaryDir root;
        Put_file(root.filePath("file"), "x");
        const QString folder = below_root.isEmpty() ? root.path() : root.filePath(below_root);
        const Folder_check check = Try_writing_in(folder);
        QCOMPARE(check.ok, ok);
        QCOMPARE(check.reason.isEmpty(), ok);
        QCOMPARE(Files_in(root.path()), QStringList{"file"}); // the probe leaves nothing
    }

    // Mode bits stop every user but root; the probe must see what the user sees.
    void real_probe_read_only_folder() {
#ifdef Q_OS_WIN
        QSKIP("a folder's read-only attribute does not keep files out of it on Windows");
#else
        if (geteuid() == 0)
            QSKIP("root writes through mode bits; the package check runs this "
                  "case as an unprivileged user");
#endif
        QTemporaryDir root;
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
        const Folder_check check = Try_writing_in(root.path());
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!check.ok);
        QVERIFY(!check.reason.isEmpty());
    }

private:
    static QStringList Sorted(QStringList names) {
        names.sort(Qt::CaseSensitive);
        return names;
    }
};

QTEST_GUILESS_MAIN(Test_settings_location)
#include "test_settings_location.moc"
