// The bus jobs on a noisy line, as a random bench: for each seed a plant of instruments with
// their own divisions, a mix of spoilt replies, refused and unacknowledged writes and a silent
// instrument; then a backup, a compare and a restore, each checked against the same job on a
// clean line over the same plant. Whatever a job calls done must be what the clean job did:
// a backup called ok is the clean backup byte for byte, a compare called ok lists exactly the
// clean differences, a restored group called ok holds what the clean restore put there, and a
// group never sent is untouched. The noisy restore's write journal counts every write frame
// that went out, each once, with an outcome its replies bear out.
//
// RZ_FAULT_SEEDS sets how many seeds (the default keeps the suite quick); a failure names its
// seed and the fault mix.
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "../support/journal_check.h"
#include "../support/plant_set.h"
#include "bus/address_list.h"
#include "bus/bus_job.h"
#include "core/division.h"
#include "files/setup_file.h"
#include "protocol/codec.h"
#include "sim/model/bus_model.h"
#include "sim/model/sim_link.h"

using namespace rz;
using namespace rz::test;

namespace {

constexpr int Default_seeds = 150;
const std::vector<int> Addresses{1, 2, 3};
// Divisions of a few decimals and none: 0.01, 0.02, 0.05, 1, 2.
constexpr int Division_choices[] = {3, 4, 5, 9, 10};

int Seeds() {
    const int asked = qEnvironmentVariableIntValue("RZ_FAULT_SEEDS");
    return asked > 0 ? asked : Default_seeds;
}

// A weight of so many divisions, written with the division's decimals.
std::string Weight_text(int divisions, int code) {
    const Scaling scaling = Division_scaling(code);
    long long value = static_cast<long long>(divisions) * scaling.div;
    if (scaling.dec == 0) return std::to_string(value);
    long long unit = 1;
    for (int i = 0; i < scaling.dec; ++i)
        unit *= 10;
    std::string fraction = std::to_string(value % unit);
    fraction.insert(0, static_cast<std::size_t>(scaling.dec) - fraction.size(), '0');
    return std::to_string(value / unit) + "." + fraction;
}

// A configuration drawn from the generator: the plant's, in a division of its own.
Param_set Drawn_set(int address, std::mt19937& random) {
    Param_set set = Plant_set(address);
    const auto draw = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    set.ValDiv = Division_choices[random() % std::size(Division_choices)];
    set.Set1 = Weight_text(draw(0, 2000), set.ValDiv);
    set.Set2 = Weight_text(draw(0, 2000), set.ValDiv);
    set.FsAna = Weight_text(draw(100, 2000), set.ValDiv);
    set.RifZero = Weight_text(draw(0, 50), set.ValDiv);
    set.Filtro = std::to_string(draw(0, 9));
    set.Iste1 = std::to_string(draw(0, 9));
    set.OpMode = draw(0, 2);
    return set;
}

std::string File_of(const Param_set& set) {
    return Compose_setup_file(set, Language::English);
}

struct Fault_mix {
    sim::Faults line;
    int silent = 0; // an address that answers nothing; 0: none
    struct Write {
        int address;
        int start;
        sim::Write_fault fault;
        int times;
    };
    std::vector<Write> writes;

    std::string text() const {
        std::string text =
            "drop " + std::to_string(line.drop) + " corrupt " + std::to_string(line.corrupt_lrc) +
            " garbage " + std::to_string(line.garbage) + " cut " + std::to_string(line.cut) +
            " bare-cr " + std::to_string(line.bare_cr) + " silent " + std::to_string(silent);
        for (const Write& write : writes)
            text += QString(" %1 %2=%3:%4")
                        .arg(write.fault == sim::Write_fault::Refuse ? "refuse" : "drop-ack")
                        .arg(write.address)
                        .arg(write.start, 4, 16, QChar('0'))
                        .arg(write.times)
                        .toStdString();
        return text;
    }
};

Fault_mix Drawn_faults(unsigned seed, std::mt19937& random) {
    const auto rate = [&random] { return (random() % 4 == 0) ? 0.0 : (random() % 26) / 100.0; };
    Fault_mix mix;
    mix.line = {rate(), rate() / 2, rate() / 2, rate() / 2, rate() / 2, seed};
    if (random() % 4 == 0) mix.silent = Addresses[random() % Addresses.size()];
    const int writes = static_cast<int>(random() % 3);
    for (int i = 0; i < writes; ++i) {
        const std::span<const Group_spec> groups = All_groups();
        const Group_spec& group = groups[random() % groups.size()];
        mix.writes.push_back({Addresses[random() % Addresses.size()], group.start,
                              random() % 2 ? sim::Write_fault::Refuse : sim::Write_fault::Drop_ack,
                              1 + static_cast<int>(random() % 7)});
    }
    return mix;
}

// The holding registers of every group's block.
using Registers = std::map<std::pair<int, int>, int>;

Registers Group_registers(sim::Bus_model& bus, int address, Group group) {
    Registers registers;
    const Group_spec& block = Group_of(group);
    for (int reg = block.start; reg < block.start + block.count; ++reg)
        registers[{address, reg}] = bus.find(address)->holding(static_cast<std::uint16_t>(reg));
    return registers;
}

// The line as the jobs saw it: each request with the reply it got.
struct Recording_link : Link {
    Link& inner;
    std::vector<Sent_frame> log;
    explicit Recording_link(Link& line) : inner(line) {}
    bool send(const std::string& request) override {
        request_in_hand_ = request;
        log.push_back({request, {}});
        return inner.send(request);
    }
    std::string receive_reply(int timeout_ms) override {
        std::string reply = inner.receive_reply(timeout_ms);
        if (!log.empty()) log.back().reply = reply;
        return reply;
    }
};

// One plant, set up on a clean line the same way for the same seed.
struct Plant {
    sim::Bus_model bus;
    sim::Sim_link line{bus};
    Recording_link recorded{line};
    Memory_journal journal;
    QTemporaryDir folder;

    explicit Plant(unsigned seed) {
        line.set_clock_running(false);
        std::mt19937 random(seed);
        for (int address : Addresses) {
            bus.add(address).set_division_code(9);
            const Instrument_result set_up =
                run(Bus_job_kind::Restore,
                    {{address, {"plant", File_of(Drawn_set(address, random))}}})
                    .front();
            if (!set_up.ok()) qFatal("the plant of seed %u could not be set up", seed);
        }
    }

    std::vector<Instrument_result> run(Bus_job_kind kind,
                                       std::map<int, Loaded_setup_file> files = {},
                                       bool journaled = false) {
        Bus_job_plan plan;
        plan.kind = kind;
        plan.addresses = Addresses;
        if (!files.empty()) {
            plan.addresses.clear();
            for (const auto& entry : files)
                plan.addresses.push_back(entry.first);
        }
        plan.folder = folder.path().toStdString();
        plan.files = std::move(files);
        plan.journal = journaled ? &journal : nullptr;
        Bus_job job(recorded, plan);
        while (job.step()) {
        }
        return job.results();
    }

    QByteArray backup_file(int address) const {
        QFile file(folder.filePath(QString::fromStdString(Backup_file_name(address))));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void spoil(const Fault_mix& mix) {
        bus.set_faults(mix.line);
        if (mix.silent) bus.find(mix.silent)->set_silent(true);
        for (const Fault_mix::Write& write : mix.writes)
            bus.find(write.address)
                ->set_write_fault(static_cast<std::uint16_t>(write.start), write.fault,
                                  write.times);
    }

    // Whether a write of the group went to the address since the requests were cleared.
    bool write_sent(int address, Group group) const {
        const Group_spec& block = Group_of(group);
        const std::string head =
            ":" + Address_part(address) + std::string(block.write_function) + Hex4(block.start);
        return std::any_of(
            line.requests().begin(), line.requests().end(),
            [&head](const std::string& request) { return request.starts_with(head); });
    }
};

} // namespace

class Test_job_faults : public QObject {
    Q_OBJECT
private slots:
    void whatever_a_job_calls_done_is_what_a_clean_job_does() {
        const int seeds = Seeds();
        int violations = 0;
        int failed_instruments = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            std::mt19937 random(static_cast<unsigned>(seed) * 7919u);
            const Fault_mix mix = Drawn_faults(static_cast<unsigned>(seed), random);
            std::map<int, Loaded_setup_file> files;
            for (int address : Addresses)
                files[address] = {"new", File_of(Drawn_set(address, random))};
            const auto fail = [&](const std::string& what) {
                ++violations;
                qWarning("seed %d (%s): %s", seed, mix.text().c_str(), what.c_str());
            };

            Plant clean(static_cast<unsigned>(seed));
            Plant noisy(static_cast<unsigned>(seed));
            clean.run(Bus_job_kind::Backup);
            const std::vector<Instrument_result> compared = clean.run(Bus_job_kind::Compare, files);
            const std::vector<Instrument_result> restored = clean.run(Bus_job_kind::Restore, files);
            noisy.spoil(mix);

            const std::vector<Instrument_result> backup = noisy.run(Bus_job_kind::Backup);
            for (const Instrument_result& result : backup) {
                failed_instruments += !result.ok();
                if (result.ok() &&
                    noisy.backup_file(result.address) != clean.backup_file(result.address))
                    fail("backup of " + std::to_string(result.address) +
                         " ok but not the clean one");
            }
            const std::vector<Instrument_result> compare = noisy.run(Bus_job_kind::Compare, files);
            for (std::size_t i = 0; i < compare.size(); ++i)
                if (compare[i].ok() && compare[i].differences != compared[i].differences)
                    fail("compare of " + std::to_string(compare[i].address) +
                         " ok with other differences");

            std::map<int, Registers> before;
            for (int address : Addresses)
                for (const Group_spec& group : All_groups())
                    before[address].merge(Group_registers(noisy.bus, address, group.group));
            noisy.line.clear_requests();
            noisy.recorded.log.clear();
            const std::vector<Instrument_result> restore =
                noisy.run(Bus_job_kind::Restore, files, true);
            for (const QString& mismatch : Journal_mismatches(noisy.recorded.log, noisy.journal.lines))
                fail("journal: " + mismatch.toStdString());
            for (std::size_t i = 0; i < restore.size(); ++i) {
                const int address = restore[i].address;
                for (const Group_result& group : restore[i].groups) {
                    const Registers now = Group_registers(noisy.bus, address, group.group);
                    const std::string name(Group_of(group.group).name);
                    if (group.outcome == Group_outcome::Written &&
                        now != Group_registers(clean.bus, address, group.group))
                        fail("restore of " + std::to_string(address) + " " + name +
                             " ok but not as the clean restore left it");
                    if (noisy.write_sent(address, group.group)) continue;
                    for (const auto& [reg, value] : now)
                        if (before[address][reg] != value)
                            fail("restore of " + std::to_string(address) + " " + name +
                                 " changed although never sent");
                }
                if (restore[i].ok() && !restored[i].ok())
                    fail("restore of " + std::to_string(address) +
                         " ok where the clean one failed");
            }
        }
        qInfo("%d seeds, 3 jobs each over %zu instruments: %d instruments failed (told), "
              "%d violations",
              seeds, Addresses.size(), failed_instruments, violations);
        QCOMPARE(violations, 0);
    }
};

QTEST_GUILESS_MAIN(Test_job_faults)
#include "test_job_faults.moc"
