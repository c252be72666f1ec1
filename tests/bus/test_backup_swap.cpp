// A backup folder holds one backup: the new one whole, or the earlier one untouched. Backups
// run in-process into a folder holding an earlier backup (with an addr07.stp the new one has
// no instrument for), ending every way a job ends; afterwards the folder holds exactly the
// new set or exactly the earlier one, and never the new set's own folder.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "bus/backup_swap.h"
#include "sim/model/bus_model.h"
#include "sim/model/sim_link.h"

using namespace rz;

namespace {

// Cut after `left` more requests: every later one fails, as a pulled adapter does, or, with
// `cut` given, goes out after `cut` ran (a Ctrl-C arriving while the instrument is read).
struct Cut_link : Link {
    Link& line;
    int left = std::numeric_limits<int>::max();
    std::function<void()> cut;
    explicit Cut_link(Link& inner) : line(inner) {}
    bool send(const std::string& request) override {
        if (left-- > 0) return line.send(request);
        if (!cut) return false;
        std::exchange(cut, nullptr)();
        return line.send(request);
    }
    std::string receive_reply(int timeout_ms) override { return line.receive_reply(timeout_ms); }
};

enum class Ending { Whole, Silent, Cancelled, Line_lost, Interrupted, Name_in_the_way };

// Every entry of the folder, hidden ones too, with its bytes ("(folder)" for a folder).
std::map<QString, QByteArray> Snapshot(const QString& path) {
    std::map<QString, QByteArray> entries;
    const QDir folder(path);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(entry.filePath());
        entries[entry.fileName()] = entry.isDir()                    ? "(folder)"
                                    : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                     : "(unreadable)";
    }
    return entries;
}

QStringList Names(const std::map<QString, QByteArray>& entries) {
    QStringList names;
    for (const auto& entry : entries)
        names << entry.first;
    return names;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

Q_DECLARE_METATYPE(Ending)

class Test_backup_swap : public QObject {
    Q_OBJECT
private slots:
    void one_backup_at_a_time_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QStringList>("new_set"); // empty: the earlier backup stays
        QTest::addColumn<int>("kept");            // Backup_swap::Kept
        const QStringList all{"addr01.stp", "addr02.stp", "addr03.stp", "backup.txt"};
        using Kept = Backup_swap::Kept;
        QTest::newRow("every instrument answers") << Ending::Whole << all << int(Kept::Nothing);
        QTest::newRow("a silent instrument: its earlier file goes")
            << Ending::Silent << QStringList{"addr01.stp", "addr03.stp", "backup.txt"}
            << int(Kept::Nothing);
        QTest::newRow("cancelled after the first instrument")
            << Ending::Cancelled << QStringList() << int(Kept::Ended_early);
        QTest::newRow("the line lost")
            << Ending::Line_lost << QStringList() << int(Kept::Ended_early);
        QTest::newRow("Ctrl-C in the last instrument")
            << Ending::Interrupted << QStringList() << int(Kept::Ended_early);
        // A rename fails halfway through the swap: what it had changed is put back.
        QTest::newRow("a folder in the way of a new file")
            << Ending::Name_in_the_way << QStringList() << int(Kept::Swap_failed);
    }
    void one_backup_at_a_time() {
        QFETCH(Ending, ending);
        QFETCH(QStringList, new_set);
        QFETCH(int, kept);
        sim::Bus_model bus;
        sim::Sim_link line{bus};
        line.set_clock_running(false);
        for (int address : {1, 2, 3})
            bus.add(address).set_division_code(9);
        if (ending == Ending::Silent) bus.find(2)->set_silent(true);

        QTemporaryDir dir;
        const QString folder = dir.filePath("backup");
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"addr01.stp", "addr02.stp", "addr03.stp", "addr07.stp"})
            Write(QDir(folder).filePath(name), QByteArray("earlier ") + name + "\r\n");
        Write(QDir(folder).filePath("backup.txt"), "date\tearlier\r\n");
        Write(QDir(folder).filePath("notes.txt"), "the user's own\r\n");
        if (ending == Ending::Name_in_the_way) {
            QVERIFY(QFile::remove(QDir(folder).filePath("addr02.stp")));
            QVERIFY(QDir(folder).mkdir("addr02.stp"));
        }
        const std::map<QString, QByteArray> earlier = Snapshot(folder);

        Backup_swap swap(folder);
        QCOMPARE(swap.prepare(), std::optional<QString>());
        Bus_job_plan plan;
        plan.addresses = {1, 2, 3};
        plan.folder = swap.new_set().toStdString();
        Cut_link link(line);
        Bus_job job(link, plan);
        if (ending == Ending::Line_lost) link.left = 5;
        QVERIFY(job.step());
        if (ending == Ending::Cancelled) job.cancel();
        if (ending == Ending::Interrupted) {
            QVERIFY(job.step());
            link.left = 3;
            link.cut = [&job] { job.stop(); };
        }
        while (job.step()) {
        }
        // Stopped in the last instrument: every address was reached, and yet it is not whole.
        if (ending == Ending::Interrupted) QVERIFY(job.not_done().empty() && !link.cut);
        const Backup_swap::Outcome outcome = swap.finish(job, "9.9");

        QCOMPARE(int(outcome.kept), kept);
        QCOMPARE(outcome.problem.isEmpty(), outcome.replaced());
        const std::map<QString, QByteArray> after = Snapshot(folder);
        if (new_set.isEmpty()) {
            QCOMPARE(after, earlier);
            return;
        }
        QCOMPARE(Names(after), new_set + QStringList{"notes.txt"});
        QVERIFY(after.at("backup.txt").contains("program\traduzeze 9.9\r\n"));
        for (const QString& name : new_set)
            if (name.startsWith("addr")) QVERIFY(after.at(name).startsWith("Setpoint 1 value"));
        if (ending == Ending::Silent)
            QVERIFY(after.at("backup.txt").contains("addr02.stp\t-\tno answer\r\n"));
    }

    // Nothing is made before the job may start, and a folder that cannot be made says why.
    void the_folder_is_made_only_when_prepared() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("new/backup");
        {
            Backup_swap swap(folder);
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(swap.prepare(), std::optional<QString>());
            QVERIFY(QFileInfo(swap.new_set()).isDir());
            QCOMPARE(QFileInfo(swap.new_set()).path(), folder);
        }
        QCOMPARE(Snapshot(folder), (std::map<QString, QByteArray>{}));
        Backup_swap refused("/dev/null/backup");
        const std::optional<QString> why = refused.prepare();
        QVERIFY(why && why->startsWith("cannot write in /dev/null/backup: "));
    }
};

QTEST_GUILESS_MAIN(Test_backup_swap)
#include "test_backup_swap.moc"
