// The write journal on disk: its CSV lines read back as written, a file a month with its
// header once, and a writer that never holds up the line: a disk that refuses is told once,
// the file keeps whole lines only, a queue that fills drops instead of waiting.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <future>

#ifndef Q_OS_WIN
#include "../support/full_disk.h"
#endif
#include "settings/journal_writer.h"

using namespace rz;

namespace {

Journal_line Line_at(const QDateTime& time, const QString& outcome = "acknowledged") {
    Journal_line line;
    line.time = time;
    line.address = 7;
    line.source = "setup window";
    line.group = "Parameters";
    line.reg = 0x1100;
    line.frame = ":07061100000AD8";
    line.before = "0005";
    line.after = "000A";
    line.outcome = outcome;
    return line;
}

const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0, 0, 250));

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lines of a journal file as the disk holds them.
QList<QByteArray> File_lines(const QString& path) {
    QList<QByteArray> lines = Read(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

class Test_journal_file : public QObject {
    Q_OBJECT
private slots:
    void line_reads_back_as_written_data() {
        QTest::addColumn<Journal_line>("line");
        QTest::newRow("plain") << Line_at(Noon);
        Journal_line comma = Line_at(Noon, "refused: exception 02, illegal data address");
        QTest::newRow("comma in the outcome") << comma;
        Journal_line quote = Line_at(Noon);
        quote.source = "console \"A\"";
        QTest::newRow("quote in the source") << quote;
        Journal_line empty = Line_at(Noon, "not sent: its sequence was given up");
        empty.before.clear();
        QTest::newRow("before not read") << empty;
        Journal_line block = Line_at(Noon);
        block.reg = 0xFFFF;
        block.before = "0001 0002 FFFF";
        QTest::newRow("block at the last register") << block;
    }
    void line_reads_back_as_written() {
        QFETCH(Journal_line, line);
        const QByteArray bytes = Journal_csv_line(line);
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), 1);
        const std::optional<Journal_line> back = Parse_journal_line(QString::fromUtf8(bytes.chopped(2)));
        QVERIFY(back);
        QCOMPARE(*back, line);
    }

    void header_and_junk_are_not_lines() {
        QVERIFY(!Parse_journal_line(Journal_header));
        QVERIFY(!Parse_journal_line("2026-12-13 12:00:00.000,7,x,y,0x1100,:07,,"));
        QVERIFY(!Parse_journal_line("yesterday,7,x,y,0x1100,:07,,,acknowledged"));
    }

    // Each line goes into the file of its own month, which gets the header once however
    // many times the program starts.
    void a_file_a_month_with_one_header() {
        QTemporaryDir dir;
        const QDateTime january(QDate(2027, 1, 2), QTime(8, 0));
        for (int run = 0; run < 2; ++run) {
            Journal_writer writer(dir.path(), {});
            writer.append(Line_at(Noon.addSecs(run)));
            writer.append(Line_at(january.addSecs(run)));
        }
        QCOMPARE(Journal_file_name(Noon.date()), QString("journal-2026-12.csv"));
        const QList<QByteArray> december = File_lines(dir.filePath("journal-2026-12.csv"));
        const QList<QByteArray> next = File_lines(dir.filePath("journal-2027-01.csv"));
        QCOMPARE(december.size(), 3);
        QCOMPARE(next.size(), 3);
        QCOMPARE(december.first(), QByteArray(Journal_header) + "\r");
        QCOMPARE(december.count(QByteArray(Journal_header) + "\r"), 1);
        const std::vector<Journal_line> read =
            Read_journal(dir.path(), QDate(2026, 12, 1), QDate(2027, 1, 31));
        QCOMPARE(read.size(), std::size_t(4));
        QCOMPARE(read.front(), Line_at(Noon));
        QCOMPARE(read.back(), Line_at(january.addSecs(1)));
        QCOMPARE(Read_journal(dir.path(), january.date(), january.date()).size(), std::size_t(2));
        QCOMPARE(Read_journal(dir.path(), QDate(2027, 1, 1), QDate(2027, 1, 1)).size(),
                 std::size_t(0));
    }

    // A folder that is not there refuses every line: told once, every line counted lost,
    // and the writer goes on taking lines.
    void a_refusing_folder_is_told_once() {
        QTemporaryDir dir;
        QStringList told;
        std::mutex told_mutex;
        {
            Journal_writer writer(dir.filePath("gone"), [&](const QString& reason) {
                const std::lock_guard lock(told_mutex);
                told << reason;
            });
            for (int i = 0; i < 5; ++i)
                writer.append(Line_at(Noon.addSecs(i)));
            writer.flush();
            QCOMPARE(writer.lost(), 5);
        }
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("journal-2026-12.csv"), qPrintable(told.first()));
    }

    // On a disk that fills up, what the file holds is a header and whole lines.
    void a_full_disk_leaves_whole_lines() {
#ifdef Q_OS_WIN
        QSKIP("a full file system is a tmpfs of its own, which only Linux can mount");
#else
        test::Full_disk disk(16);
        if (!disk.mounted()) QSKIP(qPrintable(disk.why_not()));
        int told = 0;
        {
            Journal_writer writer(disk.path(), [&](const QString&) { ++told; });
            writer.append(Line_at(Noon));
            writer.flush();
            QVERIFY(disk.fill());
            for (int i = 1; i < 200; ++i)
                writer.append(Line_at(Noon.addMSecs(i), QString(40, QChar('x'))));
            writer.flush();
            QVERIFY(writer.lost() > 0);
        }
        QCOMPARE(told, 1);
        const QList<QByteArray> lines = File_lines(disk.file_path("journal-2026-12.csv"));
        QVERIFY(lines.size() >= 2);
        for (const QByteArray& line : lines.mid(1)) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            QVERIFY2(Parse_journal_line(QString::fromUtf8(line.chopped(1))), line.constData());
        }
#endif
    }

    // While the writer is stuck (here: in telling its trouble), the caller is never held:
    // lines beyond the queue's room are dropped and counted.
    void a_stuck_writer_never_holds_the_caller() {
        QTemporaryDir dir;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> stuck;
        constexpr std::size_t room = 3;
        Journal_writer writer(
            dir.filePath("gone"),
            [&](const QString&) {
                stuck.set_value();
                released.wait();
            },
            room);
        writer.append(Line_at(Noon));
        stuck.get_future().wait();
        for (std::size_t i = 0; i < room + 2; ++i)
            writer.append(Line_at(Noon.addSecs(1)));
        release.set_value();
        writer.flush();
        // The first line refused by the folder, two that found no room, three refused later.
        QCOMPARE(writer.lost(), 1 + 2 + int(room));
    }
};

QTEST_GUILESS_MAIN(Test_journal_file)
#include "test_journal_file.moc"
