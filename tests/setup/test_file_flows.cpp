// Opening and saving setup files through the loop's file step, against the in-process
// instrument: what a connected load writes and in which order, what a failed group, a short,
// long, binary or missing file tell the user, and that offline nothing goes on the line.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "../setup/setup_bench.h"
#include "bus/setup_file_flows.h"
#include "files/file_access.h"
#include "files/setup_file.h"

using namespace rz;
using namespace rz::test;

namespace {

// The window as the flows see it: its fields as a parameter set, the dialogs answered from
// the test's table, every notice kept.
struct Fake_files : File_window {
    Language labels = Language::Italian;
    Param_set shown = Initial_param_set(Address);
    std::string open_name;
    std::string save_name;
    int open_asked = 0;
    int save_asked = 0;
    int restarts = 0;
    bool busy = false;
    std::vector<File_message> told;
    std::vector<int> lines_put;
    std::set<Group> window_refuses;
    std::optional<std::pair<std::string, std::string>> bad_field;

    Language language() const override { return labels; }
    void show_busy(bool on) override { busy = on; }
    std::string choose_open_name() override {
        ++open_asked;
        return open_name;
    }
    std::string choose_save_name(const std::string&) override {
        ++save_asked;
        return save_name;
    }
    void tell(const File_message& message) override { told.push_back(message); }
    Param_set fields() override { return shown; }
    void put_values(const std::vector<std::pair<int, std::string>>& lines) override {
        for (const auto& [line, value] : lines) {
            Put_file_value(shown, line, value);
            lines_put.push_back(line);
        }
    }
    Checked_group check_group(Group group) override {
        if (bad_field) return {{}, bad_field};
        if (window_refuses.count(group) || Group_fault(group, shown) != Param_fault::None)
            return {};
        return {shown, {}};
    }
    void restart() override {
        busy = false;
        ++restarts;
    }

    std::vector<File_notice> notices() const {
        std::vector<File_notice> kinds;
        for (const File_message& message : told)
            kinds.push_back(message.notice);
        return kinds;
    }
};

// A configuration unlike the instrument's own, within every check, for a division of 0.5
// (code 8): one decimal.
Param_set Loaded_set() {
    Param_set set = Initial_param_set(Address);
    set.Set1 = "150.0";
    set.Set2 = "250.0";
    set.Capac = "  5000";
    set.Sensib = " 2.5000";
    set.Teonet = "  2000";
    set.Teotara = "   300";
    set.OpMode = 1;
    set.ValDiv = 8;
    set.Filtro = " 7";
    set.Stabilita = " 3";
    set.Autozero = "  2.0";
    set.Inseguimento = " 1";
    set.ZeroBand = "150";
    set.NeLor1 = 1;
    set.Iste1 = "     4";
    set.RiEcc2 = "  12";
    set.Baud = 3;
    set.Indir = " 3";
    set.RiRis = " 20";
    set.FsAna = " 1800.0";
    set.CampoAna = 2;
    set.RifZero = "   10.0";
    return set;
}

struct Flow_bench : Bench {
    Fake_files window;
    QTemporaryDir folder;

    Flow_bench() {
        loop.File_step = [this](Setup_loop& l) { Serve_file_request(l, window); };
        pass();
    }
    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
    std::string write(const char* name, const std::string& bytes) {
        const std::string file = path(name);
        if (Write_file_whole(file, bytes)) return {};
        return file;
    }
    // One pass with the request set as the menu sets it; the requests of that pass.
    std::vector<std::string> request(int file_request) {
        return pass_with([file_request](Setup_loop& l) { l.flags().File_request = file_request; });
    }
    std::vector<std::string> open(const std::string& name) {
        window.open_name = name;
        return request(File_request_open);
    }
};

// The writes of a connected load, in the order they must go out, for Loaded_set.
QStringList Writes_of_loaded_set() {
    return Request_texts({
        "10 1000 0007 0E 0000 1388 61A8 0000 07D0 0000 012C", // capacity, sensitivity, loads
        "06 1010 0001",
        "06 1050 0008",
        "10 0110 0002 04 012C 01F4", // 150.0 and 250.0 in divisions of 0.5
        "10 1100 0005 0A 0007 0003 0014 0001 0096",
        "10 2000 0008 10 0001 0004 0000 0000 0000 0002 0000 000C",
        "06 0802 0000",
        "10 3000 0008 10 0003 0000 0003 0014 FFFF FFFF 0001 FFFF",
        "06 0802 0000",
    });
}

} // namespace

class Test_file_flows : public QObject {
    Q_OBJECT
private slots:
    void a_connected_load_writes_every_group_in_order() {
        Flow_bench bench;
        const std::string file =
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::English));
        const auto requests = bench.open(file);

        QStringList expected = Writes_of_loaded_set();
        QStringList writes = Writes(requests);
        // The analog block carries the instrument's own trims, read just before it.
        QCOMPARE(writes.size(), expected.size() + 1);
        QVERIFY2(writes.last().startsWith(Request_text("10 4000 0006 0C 0E10 0000 0002")),
                 qPrintable(writes.last()));
        writes.removeLast();
        QCOMPARE(writes, expected);
        QVERIFY(bench.window.told.empty());
        QCOMPARE(bench.window.restarts, 1);
        QVERIFY(!bench.window.busy);
        QCOMPARE(int(bench.instrument.holding(0x1050)), 8);
        QCOMPARE(int(bench.instrument.holding(0x0110)), 300);
        QCOMPARE(int(bench.instrument.holding(0x1104)), 150);
        QCOMPARE(int(bench.instrument.holding(0x4000)), 3600);
        // The set-points wait for the division the instrument settled on.
        const QStringList all = Texts(requests);
        QVERIFY(all.indexOf(Request_text("03 1050 0001")) >
                all.indexOf(Request_text("06 1050 0008")));
        QVERIFY(all.indexOf(Request_text("03 1050 0001")) <
                all.indexOf(Request_text("10 0110 0002 04 012C 01F4")));
    }

    // A file that went through other systems' editors writes what it was saved with: a
    // second line-end conversion, a DOS end-of-file mark, or junk after the last line moves
    // no value and refuses nothing.
    void a_file_from_another_editor_writes_its_own_values_data() {
        QTest::addColumn<QByteArray>("bytes");
        const std::string saved = Compose_setup_file(Loaded_set(), Language::Italian);
        QByteArray converted_twice = QByteArray::fromStdString(saved);
        converted_twice.replace("\r\n", "\r\r\n");
        QTest::newRow("CR CR LF") << converted_twice;
        QTest::newRow("end-of-file mark") << QByteArray::fromStdString(saved + "\x1A");
        QTest::newRow("control bytes after line 39")
            << QByteArray::fromStdString(saved) + QByteArray("\0\x1B\x07\r\n\x1A", 6);
    }
    void a_file_from_another_editor_writes_its_own_values() {
        QFETCH(QByteArray, bytes);
        Flow_bench bench;
        QStringList writes = Writes(bench.open(bench.write("other.stp", bytes.toStdString())));
        QVERIFY(bench.window.told.empty());
        QCOMPARE(bench.window.shown, Loaded_set());
        QVERIFY(!writes.isEmpty());
        writes.removeLast(); // the analog block with the instrument's own trims
        QCOMPARE(writes, Writes_of_loaded_set());
    }

    // Each unacknowledged group is reported once, by its own message; the others still go out.
    void a_group_that_fails_is_reported_alone_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("fault");
        QTest::addColumn<Group>("group");
        QTest::newRow("weight constants refused")
            << 0x1000 << int(sim::Write_fault::Refuse) << Group::Configuration;
        QTest::newRow("weight constants unanswered")
            << 0x1000 << int(sim::Write_fault::Drop_ack) << Group::Configuration;
        QTest::newRow("outputs refused")
            << 0x2000 << int(sim::Write_fault::Refuse) << Group::Outputs;
        QTest::newRow("serial block unanswered")
            << 0x3000 << int(sim::Write_fault::Drop_ack) << Group::Serial;
        QTest::newRow("analog block refused")
            << 0x4000 << int(sim::Write_fault::Refuse) << Group::Analog;
    }
    void a_group_that_fails_is_reported_alone() {
        QFETCH(int, start);
        QFETCH(int, fault);
        QFETCH(Group, group);
        Flow_bench bench;
        bench.instrument.set_write_fault(std::uint16_t(start), sim::Write_fault(fault));
        const std::string file =
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian));
        const QStringList writes = Writes(bench.open(file));

        QCOMPARE(bench.window.told.size(), std::size_t(1));
        QCOMPARE(bench.window.told[0].notice, File_notice::Group_failed);
        QCOMPARE(bench.window.told[0].group, group);
        // Given up after six sends; every other group went out once.
        const QString block =
            Request_text(QString("10 %1").arg(start, 4, 16, QChar('0')).toUpper());
        int failing = 0;
        for (const QString& write : writes)
            if (write.startsWith(block)) ++failing;
        QCOMPARE(failing, 6);
        for (const char* other : {"10 1000", "06 1010", "06 1050", "10 0110", "10 1100", "10 2000",
                                  "10 3000", "10 4000"})
            if (!block.startsWith(Request_text(other)))
                QVERIFY2(writes.filter(Request_text(other)).size() == 1, qPrintable(other));
    }

    // Five refusals and then the acknowledgement: the group was written, nothing to report.
    void a_write_acknowledged_at_its_last_try_is_no_failure() {
        Flow_bench bench;
        bench.instrument.set_write_fault(0x1100, sim::Write_fault::Refuse, 5);
        const QStringList writes = Writes(bench.open(
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian))));
        QCOMPARE(writes.filter(Request_text("10 1100")).size(), 6);
        QVERIFY(bench.window.told.empty());
        QCOMPARE(int(bench.instrument.holding(0x1100)), 7);
    }

    void offline_a_load_fills_every_field_and_sends_nothing() {
        Flow_bench bench;
        bench.pass_with([](Setup_loop& l) { l.flags().Offline_edit = true; });
        const std::string file =
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian));
        QVERIFY(bench.open(file).empty());
        QCOMPARE(bench.window.shown, Loaded_set());
        QCOMPARE(int(bench.window.lines_put.size()), Setup_file_line_count);

        // Saving offline writes the fields as they are, without asking the instrument.
        bench.window.shown.Set1 = "175.5";
        bench.window.save_name = bench.path("saved.stp");
        QVERIFY(bench.request(File_request_save).empty());
        QCOMPARE(Read_file_limited(bench.window.save_name, Setup_file_size_limit).bytes,
                 Compose_setup_file(bench.window.shown, Language::Italian));
    }

    void saving_connected_reads_everything_first_or_saves_nothing() {
        Flow_bench bench;
        bench.window.save_name = bench.path("saved.stp");
        const QStringList reads = Texts(bench.request(File_request_save));
        for (const char* block :
             {"03 1000 0007", "03 1100 0005", "03 2000 0008", "03 3000 0008", "03 4000 0006"})
            QVERIFY2(reads.contains(Request_text(block)), block);
        QVERIFY(bench.window.told.empty());
        QCOMPARE(bench.window.save_asked, 1);
        QVERIFY(QFile::exists(QString::fromStdString(bench.window.save_name)));

        Flow_bench silent;
        silent.instrument.set_silent(true);
        silent.window.save_name = silent.path("never.stp");
        silent.request(File_request_save);
        QCOMPARE(silent.window.notices(), std::vector{File_notice::Save_unread});
        QCOMPARE(silent.window.save_asked, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(silent.window.save_name)));
        QVERIFY(!silent.window.busy);
    }

    void a_file_that_cannot_be_written_is_reported_and_the_old_one_kept() {
        Flow_bench bench;
        bench.pass_with([](Setup_loop& l) { l.flags().Offline_edit = true; });
        const std::string good = bench.write("good.stp", "kept\r\n");
        // A folder where the file should go: it cannot be replaced by a file.
        QVERIFY(QDir(bench.folder.path()).mkdir("taken.stp"));
        bench.window.save_name = bench.path("taken.stp");
        bench.request(File_request_save);
        QCOMPARE(bench.window.notices(), std::vector{File_notice::Write_failed});
        QCOMPARE(bench.window.told[0].details.at(0), bench.window.save_name);
        QVERIFY(!bench.window.told[0].details.at(1).empty());
        QCOMPARE(Read_file_limited(good, 100).bytes, std::string("kept\r\n"));
    }

    // What the open flow tells for files it cannot load, and that none of them fills a field.
    void files_that_cannot_be_loaded_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty name: no file at all
        QTest::addColumn<int>("notice");
        QTest::addColumn<QString>("line"); // the line named by the notice, when it names one
        QTest::newRow("missing") << QByteArray() << int(File_notice::Open_failed) << QString();
        QTest::newRow("65001 bytes")
            << QByteArray(65001, 'x') << int(File_notice::Too_long) << QString();
        QTest::newRow("binary") << QByteArray("Capac = \t\0\x01\x02\r\n", 14)
                                << int(File_notice::Not_setup) << "1";
        QTest::newRow("escape in line 3") << QByteArray("a\t1\r\nb\t2\r\nc\t\x1B"
                                                        "3\r\n")
                                          << int(File_notice::Not_setup) << "3";
    }
    void files_that_cannot_be_loaded() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, notice);
        QFETCH(QString, line);
        Flow_bench bench;
        const std::string file = bytes.isEmpty() ? bench.path("absent.stp")
                                                 : bench.write("bad.stp", bytes.toStdString());
        QVERIFY(Writes(bench.open(file)).isEmpty());
        QCOMPARE(bench.window.notices(), std::vector{File_notice(notice)});
        if (!line.isEmpty())
            QCOMPARE(bench.window.told[0].details, (std::vector{file, line.toStdString()}));
        QVERIFY(bench.window.lines_put.empty());
        QCOMPARE(bench.window.restarts, 1);
    }

    void a_file_of_the_size_limit_loads() {
        Flow_bench bench;
        bench.pass_with([](Setup_loop& l) { l.flags().Offline_edit = true; });
        std::string bytes = Compose_setup_file(Loaded_set(), Language::Italian);
        // Padding after the last line's value: blanks end the value as the reader takes it.
        bytes.insert(bytes.size() - 2, std::string(Setup_file_size_limit - bytes.size(), ' '));
        QCOMPARE(std::int64_t(bytes.size()), Setup_file_size_limit);
        bench.open(bench.write("limit.stp", bytes));
        QVERIFY(bench.window.told.empty());
        QCOMPARE(int(bench.window.lines_put.size()), Setup_file_line_count);
    }

    void cancelling_the_dialog_reads_nothing() {
        Flow_bench bench;
        QVERIFY(Writes(bench.open("")).isEmpty());
        QCOMPARE(bench.window.open_asked, 1);
        QVERIFY(bench.window.told.empty() && bench.window.lines_put.empty());
        QCOMPARE(bench.window.restarts, 1);
        bench.window.save_name.clear();
        bench.pass_with([](Setup_loop& l) { l.flags().Offline_edit = true; });
        bench.request(File_request_save);
        QCOMPARE(bench.window.save_asked, 1);
        QVERIFY(bench.window.told.empty());
    }

    // The groups the file holds in full are written; the rest keep their fields and the
    // instrument its values, and the user hears where the file ended.
    void a_file_that_ends_early_writes_only_what_it_holds() {
        Flow_bench bench;
        const std::string whole = Compose_setup_file(Loaded_set(), Language::Italian);
        std::size_t end = 0;
        for (int line = 0; line < 10; ++line)
            end = whole.find("\r\n", end) + 2;
        const Param_set before = bench.window.shown;
        const QStringList writes =
            Writes(bench.open(bench.write("short.stp", whole.substr(0, end))));

        QCOMPARE(writes, Writes_of_loaded_set().mid(0, 4));
        QCOMPARE(bench.window.notices(), std::vector{File_notice::Ends_early});
        QCOMPARE(bench.window.told[0].details.at(1), std::string("10"));
        QVERIFY(bench.window.told[0].groups_unwritten);
        QCOMPARE(bench.window.shown.Stabilita, Loaded_set().Stabilita); // line 10
        QCOMPARE(bench.window.shown.Autozero, before.Autozero);         // line 11
        QCOMPARE(bench.window.shown.RifZero, before.RifZero);
    }

    void a_value_the_window_would_not_take_keeps_its_group_off_the_line() {
        Flow_bench bench;
        bench.window.bad_field = std::pair{std::string("Filtro"), std::string("x")};
        const QStringList writes = Writes(bench.open(
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian))));
        QVERIFY(writes.isEmpty());
        QCOMPARE(bench.window.told.size(), std::size_t(8));
        QCOMPARE(bench.window.told[0].details, (std::vector<std::string>{"Filtro", "x"}));
    }

    // A group its own checks refuse shows its error label: no message, nothing queued, and
    // the load goes on.
    void a_group_the_window_refuses_is_not_written_and_not_reported() {
        Flow_bench bench;
        bench.window.window_refuses = {Group::Parameters};
        const QStringList writes = Writes(bench.open(
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian))));
        QVERIFY(writes.filter(Request_text("10 1100")).isEmpty());
        QCOMPARE(writes.filter(Request_text("10 2000")).size(), 1);
        QVERIFY(bench.window.told.empty());
    }

    // The serial block moves the instrument to another address: the analog block goes there,
    // in the division read at that address.
    void the_analog_block_follows_the_instrument_to_its_new_address() {
        Flow_bench bench;
        Param_set moved = Loaded_set();
        moved.Indir = " 9";
        const auto requests =
            bench.open(bench.write("moved.stp", Compose_setup_file(moved, Language::Italian)));
        QVERIFY(bench.window.told.empty());
        QCOMPARE(bench.state.Current_addr, 9);
        const std::string division_at_9 = Build_request(9, "03", "10500001");
        const auto read = std::find(requests.begin(), requests.end(), division_at_9);
        QVERIFY(read != requests.end());
        const auto block = std::find_if(read, requests.end(), [](const std::string& frame) {
            return frame.rfind(":0910400000060C0E10", 0) == 0;
        });
        QVERIFY(block != requests.end());
        QCOMPARE(int(bench.instrument.holding(0x4000)), 3600);
    }

    // The set-points travel in divisions: with the division never known they are not sent
    // in a made-up unit, and the user is told.
    void set_points_wait_for_the_division_at_most_five_reads() {
        Flow_bench bench;
        bench.link.replies[Body(Division)] = Reply("038304");
        const QStringList all = Texts(bench.open(
            bench.write("full.stp", Compose_setup_file(Loaded_set(), Language::Italian))));
        const int after = all.indexOf(Request_text("06 1050 0008"));
        QCOMPARE(all.mid(after + 1, 5), QStringList(5, Request_text("03 1050 0001")));
        QVERIFY(all.filter(Request_text("10 0110")).isEmpty());
        std::vector<Group> failed;
        for (const File_message& message : bench.window.told)
            failed.push_back(message.group);
        QCOMPARE(failed, (std::vector<Group>{Group::Setpoints, Group::Analog}));
    }
};

QTEST_GUILESS_MAIN(Test_file_flows)
#include "test_file_flows.moc"
