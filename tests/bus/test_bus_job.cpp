// Backing up, comparing and restoring the instruments of a bus in-process: the files and the
// log of a backup, the fields a compare finds, the frames of a restore against those of the
// setup window's own load, an instrument moved to its file's address, a silent instrument,
// and a line lost in the middle of a restore.
#include <QTemporaryDir>
#include <QtTest>

#include "../setup/setup_bench.h"
#include "../support/plant_set.h"
#include "bus/address_list.h"
#include "bus/backup_log.h"
#include "bus/bus_job.h"
#include "bus/setup_file_check.h"
#include "bus/setup_file_flows.h"
#include "core/selection_lists.h"
#include "core/texts.h"
#include "files/file_access.h"
#include "files/setup_file.h"

using namespace rz;
using namespace rz::test;

namespace {

Loaded_setup_file Plant_file(int address, Language language = Language::English) {
    return {Backup_file_name(address), Compose_setup_file(Plant_set(address), language)};
}

// Fails every request from the n-th on, as a pulled adapter does.
struct Pulled_link : Link {
    Link& line;
    int left;
    Pulled_link(Link& inner, int requests) : line(inner), left(requests) {}
    bool send(const std::string& request) override {
        if (left-- <= 0) return false;
        return line.send(request);
    }
    std::string receive_reply(int timeout_ms) override { return line.receive_reply(timeout_ms); }
};

struct Bus_bench {
    sim::Bus_model bus;
    sim::Sim_link line{bus};
    QTemporaryDir folder;

    explicit Bus_bench(std::initializer_list<int> addresses) {
        line.set_clock_running(false);
        for (int address : addresses)
            bus.add(address).set_division_code(9);
    }
    Bus_job_plan plan(Bus_job_kind kind, std::vector<int> addresses) const {
        Bus_job_plan plan;
        plan.kind = kind;
        plan.addresses = std::move(addresses);
        plan.folder = folder.path().toStdString();
        return plan;
    }
    std::vector<Instrument_result> run(const Bus_job_plan& plan, Link* link = nullptr) {
        Bus_job job(link ? *link : line, plan);
        while (job.step()) {
        }
        return job.results();
    }
    Instrument_result restore(int address, const Loaded_setup_file& file) {
        Bus_job_plan job = plan(Bus_job_kind::Restore, {address});
        job.files[address] = file;
        return run(job).front();
    }
    QByteArray file(int address) const {
        QFile saved(folder.filePath(QString::fromStdString(Backup_file_name(address))));
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
};

std::vector<std::string> Trimmed_values(const std::string& bytes) {
    std::vector<std::string> values = Read_setup_file(bytes).values;
    for (std::string& value : values) {
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
    }
    return values;
}

std::vector<Group> Groups_with(const Instrument_result& result, Group_outcome outcome) {
    std::vector<Group> groups;
    for (const Group_result& group : result.groups)
        if (group.outcome == outcome) groups.push_back(group.group);
    return groups;
}

} // namespace

class Test_bus_job : public QObject {
    Q_OBJECT
private slots:
    void address_lists_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("addresses");
        QTest::newRow("range and one") << "1-4,7" << QList<int>{1, 2, 3, 4, 7};
        QTest::newRow("unordered, twice") << "9,2,9,3-3" << QList<int>{2, 3, 9};
        QTest::newRow("whole bus ends") << "32,1" << QList<int>{1, 32};
        QTest::newRow("downwards") << "3-1" << QList<int>{};
        QTest::newRow("zero") << "0-4" << QList<int>{};
        QTest::newRow("beyond the bus") << "30-33" << QList<int>{};
        QTest::newRow("empty item") << "1,,2" << QList<int>{};
        QTest::newRow("nothing") << "" << QList<int>{};
        QTest::newRow("words") << "all" << QList<int>{};
        QTest::newRow("sign") << "-3" << QList<int>{};
    }
    void address_lists() {
        QFETCH(QString, text);
        QFETCH(QList<int>, addresses);
        const Address_list list = Parse_address_list(text.toStdString());
        QCOMPARE(QList<int>(list.addresses.begin(), list.addresses.end()), addresses);
        QCOMPARE(list.error.empty(), !addresses.isEmpty());
    }

    void backup_file_names() {
        QCOMPARE(Backup_file_name(5), std::string("addr05.stp"));
        QCOMPARE(Backup_file_name(32), std::string("addr32.stp"));
        QCOMPARE(Address_of_backup_file("addr05.stp"), 5);
        for (const char* other : {"addr5.stp", "addr33.stp", "addr00.stp", "Addr05.stp",
                                  "addr05.stp.bak", "backup.txt"})
            QVERIFY2(Address_of_backup_file(other) == 0, other);
    }

    void what_is_no_setup_file_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray saved =
            QByteArray::fromStdString(Compose_setup_file(Plant_set(2), Language::Italian));
        // Line 1 is Set1, line 3 Capac, line 7 OpMode, line 8 ValDiv, line 9 Filtro, line 36
        // FsAna.
        const auto with_value = [](QByteArray file, int line, const QByteArray& value) {
            QList<QByteArray> lines = file.split('\n');
            QByteArray& text = lines[line - 1];
            text = text.left(text.lastIndexOf('\t') + 1) + value + '\r';
            return lines.join('\n');
        };
        // A step of 0.02 (two decimals), the analog full scale (line 36) within its register.
        const QByteArray on_step_002 = with_value(with_value(saved, 8, "4"), 36, "900.00");
        QTest::newRow("saved") << saved << "";
        QTest::newRow("ends early") << saved.left(saved.indexOf("\r\n") + 2)
                                    << "it is not whole: it ends after line 1 of 39";
        QTest::newRow("cut in line 6")
            << saved.left(saved.indexOf("\r\n", saved.indexOf("Tara fissa")) - 2)
            << "it is not whole: it ends after line 6 of 39";
        QTest::newRow("last value cut")
            << saved.left(saved.size() - 3) << "it is not whole: line 39 has no line end";
        QTest::newRow("set-point not a number")
            << with_value(saved, 1, "abc") << "line 1 (Set1): \"abc\" is not a number";
        QTest::newRow("capacity with a point")
            << with_value(saved, 3, "100.5") << "line 3 (Capac): \"100.5\" is not a number";
        QTest::newRow("mode outside its list")
            << with_value(saved, 7, "7") << "line 7 (OpMode): \"7\" is no entry of its list";
        QTest::newRow("filter past 16 bits")
            << with_value(saved, 9, "70000")
            << "line 9 (Filtro): \"70000\" is more than its register holds";
        QTest::newRow("65000 divisions of 0.02") << with_value(on_step_002, 1, "1300.00") << "";
        QTest::newRow("70000 divisions of 0.02")
            << with_value(on_step_002, 1, "1400.00")
            << "line 1 (Set1): \"1400.00\" counts more divisions than its register holds (65535)";
        QTest::newRow("empty") << QByteArray() << "it holds no line";
        QTest::newRow("prose") << QByteArray("Notes on the plant\r\nline 2\r\n")
                               << "line 1 holds no value after a TAB";
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01",
                                              6)
                                << "line 1 is not text";
        QTest::newRow("too long") << QByteArray(70000, 'x')
                                  << "it is longer than a setup file can be";
    }
    void what_is_no_setup_file() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QCOMPARE(QString::fromStdString(Setup_file_problem(bytes.toStdString())), problem);
    }

    // Each answering instrument gets its file, with what it holds; the silent one its line
    // in the log and no file; the log says when, by which program, and how each went.
    void a_backup_saves_every_answering_instrument() {
        Bus_bench b({1, 2, 4});
        b.bus.find(4)->set_silent(true);
        b.bus.find(1)->set_firmware_version(12);
        b.bus.find(2)->set_firmware_version(47);
        QCOMPARE(b.restore(2, Plant_file(2)).problem, std::string());

        Bus_job job(b.line, b.plan(Bus_job_kind::Backup, {1, 2, 4}));
        while (job.step()) {
        }
        QCOMPARE(job.results().size(), std::size_t(3));
        QVERIFY(job.results()[0].ok() && job.results()[1].ok());
        QCOMPARE(job.results()[2].problem, std::string("no answer"));
        QCOMPARE(job.results()[1].version, std::optional<std::string>("4.7"));
        QVERIFY(b.file(4).isEmpty() && !QFile::exists(b.folder.filePath("addr04.stp")));
        QVERIFY(b.file(1).startsWith("Setpoint 1 value  = \t"));
        QCOMPARE(Trimmed_values(b.file(2).toStdString()),
                 Trimmed_values(Compose_setup_file(Plant_set(2), Language::English)));

        const QDateTime when(QDate(2026, 12, 13), QTime(9, 30, 5), Qt::OffsetFromUTC, 3600);
        QCOMPARE(QString::fromStdString(Compose_backup_log(when, "1.4.0", job.results(), {7})),
                 QString::fromStdString(
                     std::string("date\t2026-12-13T09:30:05+01:00\r\n"
                                 "program\traduzeze 1.4.0\r\n"
                                 "addr01.stp\t1.2\tok\r\n"
                                 "addr02.stp\t4.7\tok\r\n"
                                 "addr04.stp\t-\tno answer\r\n"
                                 "addr07.stp\t-\tnot backed up: the job ended first\r\n")));
    }

    // The backup is in the language asked for: the Italian captions, the same values.
    void a_backup_in_italian_matches_a_file_saved_in_italian() {
        Bus_bench b({6});
        b.restore(6, Plant_file(6));
        Bus_job_plan plan = b.plan(Bus_job_kind::Backup, {6});
        plan.language = Language::Italian;
        b.run(plan);
        const std::string saved = b.file(6).toStdString();
        QCOMPARE(Trimmed_values(saved),
                 Trimmed_values(Compose_setup_file(Plant_set(6), Language::Italian)));
        QCOMPARE(saved.substr(0, 10),
                 Compose_setup_file(Plant_set(6), Language::Italian).substr(0, 10));
    }

    // Cancel between two instruments: the one in hand was done whole, no other is started.
    void a_cancel_lets_the_instrument_in_hand_finish() {
        Bus_bench b({1, 2, 3});
        Bus_job job(b.line, b.plan(Bus_job_kind::Backup, {1, 2, 3}));
        QVERIFY(job.step());
        job.cancel();
        const std::size_t sent = b.line.requests().size();
        QVERIFY(!job.step());
        QCOMPARE(b.line.requests().size(), sent);
        QCOMPARE(job.results().size(), std::size_t(1));
        QVERIFY(job.results().front().ok());
        QVERIFY(!b.file(1).isEmpty());
        QCOMPARE(job.not_done(), (std::vector<int>{2, 3}));
    }

    // A file that cannot be written fails its instrument, with the system's words; the
    // others are still read.
    void a_file_that_cannot_be_written_fails_its_instrument() {
        Bus_bench b({1, 2});
        Bus_job_plan plan = b.plan(Bus_job_kind::Backup, {1, 2});
        plan.folder = "/dev/null/backup";
        const auto results = b.run(plan);
        QCOMPARE(results.size(), std::size_t(2));
        for (const Instrument_result& result : results) {
            QCOMPARE(result.kind, Instrument_problem::Not_written);
            QVERIFY2(result.problem.starts_with("cannot write " + result.file + ": "),
                     result.problem.c_str());
        }
    }

    // A compare of an instrument against its own backup finds nothing; after two registers
    // changed, exactly those two fields, as the window shows them.
    void a_compare_finds_exactly_the_changed_fields() {
        Bus_bench b({3});
        b.restore(3, Plant_file(3));
        Bus_job_plan plan = b.plan(Bus_job_kind::Compare, {3});
        plan.files[3] = Plant_file(3, Language::Italian);
        QCOMPARE(b.run(plan).front().differences, std::vector<Field_difference>{});

        b.bus.find(3)->set_holding(0x1100, 8); // filter 7 -> 8
        b.bus.find(3)->set_holding(0x4002, 1); // analog range, index 2 -> 1
        const Instrument_result result = b.run(plan).front();
        QVERIFY(result.ok());
        QCOMPARE(result.differences.size(), std::size_t(2));
        QCOMPARE(result.differences[0].instrument, std::string("8"));
        QCOMPARE(result.differences[0].file, std::string("7"));
        const Field_difference& range = result.differences[1];
        QCOMPARE(QString::fromStdString(range.caption),
                 QString::fromStdString(Text("Form1.Label39", Language::English)).trimmed());
        QCOMPARE(range.instrument, std::string(List_text(List_id::CampoAna, 1, 1)));
        QCOMPARE(range.file, std::string(List_text(List_id::CampoAna, 2, 1)));
    }

    // A value the file writes otherwise than the instrument shows it is the same value.
    void the_same_weight_written_otherwise_is_no_difference() {
        Bus_bench b({3});
        b.restore(3, Plant_file(3));
        Param_set written_otherwise = Plant_set(3);
        written_otherwise.Set1 = "150.0";
        written_otherwise.Capac = "05000";
        Bus_job_plan plan = b.plan(Bus_job_kind::Compare, {3});
        plan.files[3] = {"other.stp", Compose_setup_file(written_otherwise, Language::English)};
        QCOMPARE(b.run(plan).front().differences, std::vector<Field_difference>{});
    }

    // The restore puts the same writes on the line as the setup window's load of the same
    // file, the serial block last; the instrument then holds the file's values.
    void a_restore_writes_what_the_window_load_writes() {
        Bench window; // the setup window's loop on the instrument at Address
        window.instrument.set_division_code(9);
        QTemporaryDir folder;
        const std::string path = folder.filePath("plant.stp").toStdString();
        QVERIFY(!Write_file_whole(path, Plant_file(Address).bytes));
        window.pass();
        window.line.clear_requests();
        struct : File_window {
            Param_set shown = Initial_param_set(Address);
            Language language() const override { return Language::English; }
            void show_busy(bool) override {}
            std::string choose_open_name() override { return {}; }
            std::string choose_save_name(const std::string&) override { return {}; }
            void tell(const File_message&) override {}
            Param_set fields() override { return shown; }
            void put_values(const std::vector<std::pair<int, std::string>>& lines) override {
                for (const auto& [line, value] : lines)
                    Put_file_value(shown, line, value);
            }
            Checked_group check_group(Group group) override {
                return Check_loaded_group(group, shown, std::nullopt);
            }
            void restart() override {}
        } files;
        Load_setup_file(window.loop, files, path, Plant_file(Address).bytes);
        QStringList loaded = Writes(window.line.requests());

        Bus_bench b({Address});
        const Instrument_result result = b.restore(Address, Plant_file(Address));
        QVERIFY2(result.ok(), result.problem.c_str());
        QStringList restored = Writes(b.line.requests());
        QVERIFY(restored.last().startsWith("10 3000"));
        QVERIFY(!loaded.last().startsWith("10 3000"));
        QCOMPARE(restored.size(), loaded.size());
        loaded.sort();
        restored.sort();
        QCOMPARE(restored, loaded);
        QCOMPARE(Groups_with(result, Group_outcome::Written).size(), Setup_file_writes().size());
        const sim::Instrument_model& held = *b.bus.find(Address);
        QCOMPARE(int(held.holding(0x1100)), 7);
        QCOMPARE(int(held.holding(0x0111)), 250);
        QCOMPARE(int(held.holding(0x4000)), 1800);
    }

    // A replaced instrument at the factory address takes the address of the file restored
    // into it, once everything else was written at the old one.
    void a_restore_moves_the_instrument_to_its_file_address() {
        Bus_bench b({1});
        const Instrument_result result = b.restore(1, Plant_file(5));
        QVERIFY2(result.ok(), result.problem.c_str());
        QCOMPARE(result.answers_at, 5);
        QVERIFY(b.bus.find(1) == nullptr);
        QVERIFY(b.bus.find(5) != nullptr);
        QCOMPARE(int(b.bus.find(5)->holding(0x1100)), 7);
    }

    void a_silent_instrument_gets_nothing_written_and_the_next_is_restored() {
        Bus_bench b({2, 3});
        b.bus.find(2)->set_silent(true);
        Bus_job_plan plan = b.plan(Bus_job_kind::Restore, {2, 3});
        plan.files[2] = Plant_file(2);
        plan.files[3] = Plant_file(3);
        const auto results = b.run(plan);
        QCOMPARE(results[0].problem, std::string("no answer"));
        QCOMPARE(Groups_with(results[0], Group_outcome::Not_written).size(),
                 Setup_file_writes().size());
        QVERIFY(results[1].ok());
        for (const std::string& request : b.line.requests())
            if (Is_write(request)) QCOMPARE(request.substr(1, 2), std::string("03"));
    }

    // The adapter pulled during the outputs' block: what was acknowledged before is written,
    // the block in hand failed, the rest not written, and no other instrument is started.
    void a_restore_cut_off_tells_which_groups_were_written() {
        Bus_bench b({2, 3});
        // Version, division, set-points, then config, opmode, division, its read, set-points
        // and parameters each one request: the outputs' block is the tenth.
        Pulled_link pulled(b.line, 9);
        Bus_job_plan plan = b.plan(Bus_job_kind::Restore, {2, 3});
        plan.files[2] = Plant_file(2);
        plan.files[3] = Plant_file(3);
        Bus_job job(pulled, plan);
        while (job.step()) {
        }
        QVERIFY(job.line_failed());
        QCOMPARE(job.results().size(), std::size_t(1));
        const Instrument_result& cut = job.results().front();
        QCOMPARE(cut.problem, std::string("the line was lost"));
        QCOMPARE(Groups_with(cut, Group_outcome::Written),
                 (std::vector<Group>{Group::Configuration, Group::OpMode, Group::Division,
                                     Group::Setpoints, Group::Parameters}));
        QCOMPARE(Groups_with(cut, Group_outcome::Failed), std::vector<Group>{Group::Outputs});
        QCOMPARE(Groups_with(cut, Group_outcome::Not_written),
                 (std::vector<Group>{Group::Analog, Group::Serial}));
        QCOMPARE(job.not_done(), std::vector<int>{3});
    }
};

QTEST_MAIN(Test_bus_job)
#include "test_bus_job.moc"
