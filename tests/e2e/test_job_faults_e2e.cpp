// raduzeze-bus over raduzeze-sim with the simulator's own faults, as a random bench: for each
// seed two simulated buses with the same instruments, one clean and one with a drawn mix of
// lost, spoilt, cut and noisy replies, refused and unacknowledged writes and a silent
// instrument. The same backup, compare and restore run on both; whatever the noisy run calls
// done must be what the clean run did:
//   - an address a backup calls ok has the clean backup's file, byte for byte, and status 0
//     means every address was ok;
//   - a compare that did not fail (status 0 or 1) prints exactly the clean compare's lines;
//   - a restore that called every group ok leaves instruments that a compare finds equal to
//     the file.
//
// RZ_FAULT_SEEDS_E2E sets how many seeds (the default is a quick few); each failure names
// the seed and the two command lines that reproduce it.
#include <QtTest>
#include <random>

#include "../support/plant_set.h"
#include "bus/address_list.h"
#include "bus_program.h"
#include "files/setup_file.h"

using namespace rz;
using namespace rz::test;

namespace {

constexpr int Default_seeds = 4;
const QString Addresses("1-3");
constexpr int Instruments = 3;

int Seeds() {
    const int asked = qEnvironmentVariableIntValue("RZ_FAULT_SEEDS_E2E");
    return asked > 0 ? asked : Default_seeds;
}

// The simulator's options for the plant of a seed: the same instruments on both lines.
QStringList Plant_options(std::mt19937& random) {
    QStringList divisions;
    constexpr int Codes[] = {3, 4, 5, 9, 10};
    for (int address = 1; address <= Instruments; ++address)
        divisions << QString("%1=%2").arg(address).arg(Codes[random() % std::size(Codes)]);
    return {"--addr", Addresses, "--pace", "0", "--div", divisions.join(',')};
}

QString Rate(std::mt19937& random, int most_per_cent) {
    return QString::number((random() % static_cast<unsigned>(most_per_cent + 1)) / 100.0);
}

QStringList Fault_options(unsigned seed, std::mt19937& random) {
    QStringList options{"--seed",    QString::number(seed), "--drop",    Rate(random, 25),
                        "--corrupt", Rate(random, 10),      "--cut",     Rate(random, 10),
                        "--garbage", Rate(random, 10),      "--bare-cr", Rate(random, 10)};
    if (random() % 3 == 0) options << "--silent" << QString::number(1 + random() % Instruments);
    constexpr const char* Blocks[] = {"1000", "1050", "0110", "1100", "2000", "4000"};
    if (random() % 2 == 0)
        options << (random() % 2 ? "--refuse" : "--drop-ack")
                << QString("%1=%2:%3")
                       .arg(1 + random() % Instruments)
                       .arg(Blocks[random() % std::size(Blocks)])
                       .arg(1 + random() % 7);
    return options;
}

// The plant's configuration, changed in a few fields for the compare and the restore.
QString Drawn_file(const QTemporaryDir& dir, int address, std::mt19937& random) {
    Param_set set = Plant_set(address);
    set.Filtro = QString::number(random() % 10).toStdString();
    set.Iste1 = QString::number(random() % 10).toStdString();
    set.OpMode = static_cast<int>(random() % 3);
    const QString path = dir.filePath(QString::fromStdString(Backup_file_name(address)));
    Write(path, QByteArray::fromStdString(Compose_setup_file(set, Language::English)));
    return path;
}

struct Line {
    Sim_process sim;
    Program_folder folder;
    QStringList options;
    explicit Line(const QStringList& sim_options)
        : sim(sim_options), folder(sim.link(), {}), options(sim_options) {}
    Bus_run run(const QStringList& arguments) {
        return Run_bus(folder, QStringList{"--timeout", "80"} + arguments);
    }
    QString command(const QStringList& arguments) const {
        return "raduzeze-sim " + options.join(' ') + "; raduzeze-bus --timeout 80 " +
               arguments.join(' ');
    }
};

} // namespace

class Test_job_faults_e2e : public QObject {
    Q_OBJECT
private slots:
    // One row a seed: each has the watchdog's time of its own, and a failure names its seed.
    void whatever_the_command_line_calls_done_is_what_a_clean_line_does_data() {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= Seeds(); ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }
    void whatever_the_command_line_calls_done_is_what_a_clean_line_does() {
        QFETCH(int, seed);
        int violations = 0;
        std::mt19937 random(static_cast<unsigned>(seed) * 104729u);
        const QStringList plant = Plant_options(random);
        Line clean(plant);
        Line noisy(plant + Fault_options(static_cast<unsigned>(seed), random));
        QVERIFY(clean.sim.started() && noisy.sim.started());
        QTemporaryDir files;
        for (int address = 1; address <= Instruments; ++address)
            Drawn_file(files, address, random);
        const auto fail = [&](const QString& what, const QStringList& arguments) {
            ++violations;
            qWarning("seed %d: %s\n  %s", seed, qPrintable(what),
                     qPrintable(noisy.command(arguments)));
        };

        const QStringList backup{"backup", "--dir", files.filePath("clean"), "--addresses",
                                 Addresses};
        QCOMPARE(clean.run(backup).exit_code, 0);
        const QStringList noisy_backup{"backup", "--dir", files.filePath("noisy"), "--addresses",
                                       Addresses};
        const Bus_run backed_up = noisy.run(noisy_backup);
        int ok = 0;
        for (const QString& line : backed_up.out) {
            if (!line.endsWith("\tok")) continue;
            ++ok;
            const QString name = line.section('\t', 0, 0);
            if (Read(files.filePath("noisy/" + name)) != Read(files.filePath("clean/" + name)))
                fail(name + " called ok but not the clean backup", noisy_backup);
        }
        if (backed_up.exit_code == 0 && ok != Instruments)
            fail("status 0 with an address not ok", noisy_backup);
        if (backed_up.exit_code != 0 && backed_up.exit_code != 3)
            fail(QString("backup ended with status %1").arg(backed_up.exit_code), noisy_backup);

        const QStringList compare{"compare", "--dir", files.path()};
        const Bus_run compared = clean.run(compare);
        QCOMPARE(compared.exit_code, 1);
        const Bus_run noisy_compare = noisy.run(compare);
        if (noisy_compare.exit_code != 3 &&
            (noisy_compare.exit_code != compared.exit_code || noisy_compare.out != compared.out))
            fail("compare not failed yet other than the clean one: " +
                     noisy_compare.out.join(" | "),
                 compare);

        const QStringList restore{"restore", "--dir", files.path()};
        QCOMPARE(clean.run(restore).exit_code, 0);
        QCOMPARE(clean.run(compare).exit_code, 0);
        const Bus_run restored = noisy.run(restore);
        if (restored.exit_code == 0) {
            const Bus_run check = noisy.run(compare);
            if (check.exit_code == 1)
                fail("restore called ok, yet a compare finds " + check.out.join(" | "), restore);
        } else if (restored.exit_code != 3) {
            fail(QString("restore ended with status %1").arg(restored.exit_code), restore);
        }
        QCOMPARE(violations, 0);
    }
};

QTEST_GUILESS_MAIN(Test_job_faults_e2e)
#include "test_job_faults_e2e.moc"
