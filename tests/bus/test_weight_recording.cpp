// The CSV recording of the weights: cells read as weights or states, RFC 4180 fields, the
// rows as written, and a file that cannot be written or fills up.
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "bus/weight_recording.h"

using namespace rz;

namespace {

// Reads the whole file, or gives an empty array if it cannot be opened, so a deleted file reads as
// empty.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 08:15:02.125 at one hour east of UTC, whatever the machine's own zone.
QDateTime Morning(int offset_s = 3600) {
    // The offset parameter lets rows be checked at other offsets too: -5 * 3600 gives "-05:00".
    return QDateTime(QDate(2026, 12, 13), QTime(8, 15, 2, 125), Qt::OffsetFromUTC, offset_s);
}

} // namespace

class Test_weight_recording : public QObject {
    Q_OBJECT
private slots:
    // A cell is a weight, a state or neither, never both. Weights are trimmed of spaces. State
    // texts have all their spaces removed, so " O - L " becomes "O-L". An empty cell is neither,
    // and a lone point is not a number, so it counts as a state.
    void cells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("state");
        QTest::newRow("decimals") << "  61.70"
                                  << "61.70"
                                  << "";
        QTest::newRow("whole") << "    370"
                               << "370"
                               << "";
        QTest::newRow("negative") << "    -20"
                                  << "-20"
                                  << "";
        QTest::newRow("zero") << "      0"
                              << "0"
                              << "";
        QTest::newRow("overload, as the cell shows it") << " O - L "
                                                        << ""
                                                        << "O-L";
        QTest::newRow("error mark") << " ERRORE"
                                    << ""
                                    << "ERRORE";
        QTest::newRow("dashes") << "------"
                                << ""
                                << "------";
        QTest::newRow("empty: not read this pass") << ""
                                                   << ""
                                                   << "";
        QTest::newRow("a lone point") << "."
                                      << ""
                                      << ".";
    }
    void cells() {
        QFETCH(QString, text);
        QFETCH(QString, weight);
        QFETCH(QString, state);
        const std::string cell = text.toStdString();
        QCOMPARE(QString::fromStdString(Cell_weight(cell).value_or("")), weight);
        QCOMPARE(QString::fromStdString(Cell_state(cell).value_or("")), state);
    }

    // A field with a comma, a quote or a line end is quoted, and its inner quotes are doubled, so
    // say "hi" becomes "say ""hi""". Other fields, even with spaces or colons, are written as they
    // are.
    void fields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "4:O-L 7:ERROR"
                               << "4:O-L 7:ERROR";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("line end") << "a\r\nb"
                                  << "\"a\r\nb\"";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fields() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(QString::fromStdString(Csv_field(text.toStdString())), field);
    }

    // Columns are the time, one per address in the given order, then the state. The state column
    // lists address:state pairs, separated by a space, for cells that hold no weight. In the first
    // row, addresses 4 and 7 hold states, so their weight cells are empty and the state column
    // holds "4:O-L 7:ERROR".
    void rows_as_written() {
        QCOMPARE(QString::fromStdString(Csv_header({1, 4, 7})),
                 QString("time,addr1,addr4,addr7,state\r\n"));
        const std::vector<Pass_cell> cells{{1, "  61.70"}, {4, "O-L"}, {7, " ERROR"}};
        QCOMPARE(QString::fromStdString(Csv_row(Morning(), {1, 4, 7}, cells)),
                 QString("2026-12-13T08:15:02.125+01:00,61.70,,,4:O-L 7:ERROR\r\n"));
        // An address the pass did not read has an empty cell and no state.
        QCOMPARE(
            QString::fromStdString(Csv_row(Morning(-5 * 3600), {1, 4}, {{1, ""}, {4, "   3"}})),
            QString("2026-12-13T08:15:02.125-05:00,,3,\r\n"));
    }

    // start() writes the header at once and record() flushes each row, so the file can be read
    // while still open. After stop(), record() is refused.
    void file_gets_header_and_a_flushed_row_a_pass() {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.csv");
        Weight_recording recording;
        QString error;
        QVERIFY(recording.start(path, {2, 3}, &error));
        QVERIFY(recording.active());
        QCOMPARE(Read(path), QByteArray("time,addr2,addr3,state\r\n"));
        QVERIFY(recording.record(Morning(), {{2, "  1.5"}, {3, " -2.0"}}, &error));
        // Read back while the recording is open: the row is in the file already.
        QCOMPARE(Read(path), QByteArray("time,addr2,addr3,state\r\n"
                                        "2026-12-13T08:15:02.125+01:00,1.5,-2.0,\r\n"));
        recording.stop();
        QVERIFY(!recording.active());
        QVERIFY(!recording.record(Morning(), {}, &error));
    }

    void file_that_cannot_be_written_says_why() {
        Weight_recording recording;
        QString error;
        // A folder that does not exist makes start() fail with a non-empty error and leaves the
        // recording inactive.
        QVERIFY(!recording.start("/nonexistent-folder/w.csv", {1}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!recording.active());
    }

    // The disk fills in the middle of a row (here a file size limit): the row fails with the
    // system's reason, and the file ends on the last whole row.
    void full_disk_keeps_what_was_written() {
#ifndef Q_OS_UNIX
        QSKIP("the file size limit that stands in for a full disk is Unix's");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("w.csv");
        Weight_recording recording;
        QString error;
        QVERIFY(recording.start(path, {1}, &error));
        QVERIFY(recording.record(Morning(), {{1, "  12.34"}}, &error));
        const QByteArray before = Read(path);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Ignoring SIGXFSZ makes the oversized write fail with EFBIG rather than have the signal
        // end the process.
        auto* const old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        // The limit is the file's size plus 10 bytes, shorter than the next row, so that row's
        // write fails part way.
        limit.rlim_cur = static_cast<rlim_t>(before.size() + 10);
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = recording.record(Morning(), {{1, "  12.35"}}, &error);
        // The limit and handler are restored before any check, since a failing QVERIFY returns
        // from the test at once.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, old_handler);
        QVERIFY(!written);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        // The file must match what it held before, with no partial row left in it.
        QCOMPARE(Read(path), before);
#endif
    }

    // Rows going on into a file no one can see any more are refused, and said so.
    void deleted_or_replaced_file_stops_the_rows_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void deleted_or_replaced_file_stops_the_rows() {
#ifdef Q_OS_WIN
        QSKIP("Windows refuses to delete or replace a file a program holds open");
#endif
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("w.csv");
        Weight_recording recording;
        QString error;
        QVERIFY(recording.start(path, {1}, &error));
        // On Unix an open file can be removed; the recording keeps its handle to the removed file.
        QVERIFY(QFile::remove(path));
        if (replaced) {
            // other is closed at the end of this block, so its line is in the file before the Read
            // below.
            QFile other(path);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("someone else's\r\n");
        }
        QVERIFY(!recording.record(Morning(), {{1, "  12.34"}}, &error));
        QCOMPARE(error, QString("the file was deleted or replaced"));
        // The recording added nothing to the replacement, and no new file appeared where the
        // deleted one was.
        QCOMPARE(Read(path), replaced ? QByteArray("someone else's\r\n") : QByteArray());
    }
};

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(Test_weight_recording)
#include "test_weight_recording.moc"
