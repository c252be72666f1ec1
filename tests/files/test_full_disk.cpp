// Every writer on a file system that is really full: the earlier file stays byte for byte as it
// was, no temporary file is left beside it, and the write says the system's reason. The new
// bytes either fit the write buffer (the kernel refuses them only at the flush, where Qt 6.4's
// commit would still have renamed an empty file over the good one) or fit the room left only
// in part.
#include <QDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "../support/full_disk.h"
#include "bus/weight_recording.h"
#include "files/file_access.h"
#include "settings/settings_files.h"
#include "settings/whole_file.h"

using namespace rz;
using namespace rz::test;

namespace {

enum class Writer { Setup_file, Whole_file, Strum_ini, Prog_ini, Recording };

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The writer's own way of saying it failed, as the caller gets it.
QString Write_with(Writer writer, const QString& folder, const QString& name, qsizetype size) {
    const QString path = QDir(folder).filePath(name);
    const QByteArray bytes(size, 'n');
    switch (writer) {
    case Writer::Setup_file:
        return QString::fromStdString(Write_file_whole(path.toStdString(), bytes.toStdString())
                                          .value_or(std::string()));
    case Writer::Whole_file:
        return Write_whole_file(path, bytes).value_or(QString());
    case Writer::Strum_ini: {
        Enabled_addresses enabled{};
        enabled.fill(true);
        return Save_strum_ini(folder, enabled).error;
    }
    case Writer::Prog_ini: {
        Prog_settings settings;
        settings.Com_number = 3;
        return Save_prog_ini(folder, settings).error;
    }
    case Writer::Recording: {
        Weight_recording recording;
        QString error;
        recording.start(path, {1, 2, 3, 4, 5, 6}, &error);
        return error;
    }
    }
    return "(no writer)";
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class Test_full_disk : public QObject {
    Q_OBJECT
private slots:
    void the_earlier_file_stays_whole_data() {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("size"); // of the new bytes, where the writer takes any
        QTest::addColumn<qint64>("room");    // left on the disk
        QTest::newRow("setup file") << Writer::Setup_file << "addr01.stp" << qsizetype(1908)
                                    << qint64(0);
        QTest::newRow("setup file with room for part of it")
            << Writer::Setup_file << "addr01.stp" << qsizetype(9000) << qint64(4096);
        QTest::newRow("a file bigger than the write buffer")
            << Writer::Whole_file << "trend.png" << qsizetype(40000) << qint64(8192);
        QTest::newRow("Strum.ini") << Writer::Strum_ini << "Strum.ini" << qsizetype(0) << qint64(0);
        QTest::newRow("prog.ini") << Writer::Prog_ini << "prog.ini" << qsizetype(0) << qint64(0);
        QTest::newRow("a recording's header")
            << Writer::Recording << "weights.csv" << qsizetype(0) << qint64(0);
    }
    void the_earlier_file_stays_whole() {
        QFETCH(Writer, writer);
        QFETCH(QString, name);
        QFETCH(qsizetype, size);
        QFETCH(qint64, room);
        Full_disk disk;
        if (!disk.mounted()) QSKIP(qPrintable(disk.why_not()));
        const QByteArray earlier = "the earlier " + name.toUtf8() + "\r\nsecond line\r\n";
        QFile file(disk.file_path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
        file.close();
        QVERIFY(disk.fill(room));

        const QString error = Write_with(writer, disk.path(), name, size);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(error));
        QCOMPARE(Read(disk.file_path(name)), earlier);
        QStringList left =
            QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected{name, "filler"};
        expected.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_GUILESS_MAIN(Test_full_disk)
#include "test_full_disk.moc"
