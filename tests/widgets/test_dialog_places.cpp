// Where the file dialogs start, and a small dialog made wide enough for its title.
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/recent_folders.h"
#include "widgets/title_width.h"

using namespace rz;

class Test_dialog_places : public QObject {
    Q_OBJECT
private slots:
    // Each kind starts in its own last folder: a setup file saved somewhere does not move the
    // backups; a folder gone since falls back to home.
    void each_kind_starts_where_it_was_last_used() {
        QTemporaryDir setups, backups;
        QVERIFY(setups.isValid() && backups.isValid());
        QCOMPARE(Start_folder(File_kind::Setup_file), QDir::homePath());
        Remember_folder(File_kind::Setup_file, setups.filePath("line 3.stp"));
        Remember_folder(File_kind::Backup_folder, backups.path());
        QCOMPARE(Start_folder(File_kind::Setup_file), QDir(setups.path()).absolutePath());
        QCOMPARE(Start_folder(File_kind::Backup_folder), QDir(backups.path()).absolutePath());
        QCOMPARE(Start_folder(File_kind::Recording), QDir::homePath());
        Remember_folder(File_kind::Setup_file, QString());
        QCOMPARE(Start_folder(File_kind::Setup_file), QDir(setups.path()).absolutePath());
        QVERIFY(setups.remove());
        QCOMPARE(Start_folder(File_kind::Setup_file), QDir::homePath());
    }

    void dialog_as_wide_as_its_title_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("backup") << "Backup delle configurazioni degli strumenti";
        QTest::newRow("short") << "Scan";
    }
    void dialog_as_wide_as_its_title() {
        QFETCH(QString, title);
        QDialog dialog;
        dialog.setWindowTitle(title);
        Fit_width_to_title(dialog);
        QFont bold = dialog.font();
        bold.setBold(true);
        QVERIFY(dialog.minimumWidth() > QFontMetrics(bold).horizontalAdvance(title));
        dialog.show();
        QVERIFY(dialog.width() >= dialog.minimumWidth());
    }
};

QTEST_MAIN(Test_dialog_places)
#include "test_dialog_places.moc"
