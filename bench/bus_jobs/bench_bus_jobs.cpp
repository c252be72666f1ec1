// A backup of eight instruments, then the restore of that backup into them, as raduzeze-bus
// and the monitor make them: raduzeze-sim pacing at 19200 baud over the real serial link,
// every reply and acknowledgement waited for. Each job's time over the time its frames need
// on the wire (counted from the simulator's frame log) plus the instruments' response delay
// for each reply, in rounds.
//
// Then the same backup on a line that loses one reply in four: it must complete with the
// clean backup's files, in at most the clean backup's time plus, for each reply lost, its
// time-out and the line time of the request asked again.
//
//   bench_bus_jobs [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bus/backup_folder.h"
#include "bus/bus_job.h"
#include "link/serial_link.h"
#include "sim_process.h"
#include "spread.h"
#include "wire_time.h"

namespace {

constexpr int Instruments = 8;

struct Figures {
    double ratio = 0;
    double seconds = 0;
    int frames = 0;
    bool ok = false;
};

// The job to its end; its time against the line's.
Figures Time_job(const rz::test::Sim_process& sim, rz::Bus_job& job, int delay_ms) {
    const qsizetype before = sim.log_lines().size();
    QElapsedTimer clock;
    clock.start();
    while (job.step()) {
    }
    const double wall_s = double(clock.nsecsElapsed()) / 1e9;
    const QStringList log = sim.log_lines();
    const int frames = int(log.size() - before);
    const double line_s =
        rz::bench::Wire_characters(log, before) * 10.0 / 19200 + frames / 2 * delay_ms / 1e3;
    const bool ok = std::all_of(job.results().begin(), job.results().end(),
                                [](const rz::Instrument_result& r) { return r.ok(); });
    return {wall_s / line_s, wall_s, frames, ok && job.not_done().empty()};
}

struct Round {
    Figures backup;
    Figures restore;
    Figures noisy; // ratio: the noisy backup's time over the time allowed it
    int lost = 0;
};

constexpr int Noisy_timeout_ms = 100;

// The requests the simulator left unanswered, and their characters on the wire.
struct Lost_replies {
    int count = 0;
    int request_characters = 0;
};

Lost_replies Lost_in(const QStringList& log) {
    Lost_replies lost;
    for (qsizetype at = 0; at < log.size(); ++at) {
        const bool request = log[at].contains(QLatin1String(" in "));
        const bool answered = at + 1 < log.size() && !log[at + 1].contains(QLatin1String(" in "));
        if (!request || answered) continue;
        ++lost.count;
        lost.request_characters += rz::bench::Wire_characters(log.mid(at, 1), 0);
    }
    return lost;
}

std::map<QString, QByteArray> Files_of(const QString& folder) {
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({"addr*.stp"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
    }
    return files;
}

// The backup again, on a line losing a reply in four, against the clean one's time and files.
void Run_noisy(int delay_ms, const rz::Bus_job_plan& clean_plan, Round& round) {
    rz::test::Sim_process sim({"--addr", "1-" + QString::number(Instruments), "--pace", "19200",
                               "--delay", QString::number(delay_ms), "--drop", "0.25", "--seed",
                               "7"});
    QTemporaryDir folder;
    rz::Serial_link link;
    if (!sim.started() || link.open(sim.link()) != rz::Serial_link::Open_result::Opened) return;
    rz::Bus_job_plan plan = clean_plan;
    plan.kind = rz::Bus_job_kind::Backup;
    plan.folder = folder.path().toStdString();
    plan.timeout_ms = Noisy_timeout_ms;
    rz::Bus_job backup(link, plan);
    const Figures noisy = Time_job(sim, backup, delay_ms);
    const Lost_replies lost = Lost_in(sim.log_lines());
    const double allowed = round.backup.seconds + lost.count * Noisy_timeout_ms / 1e3 +
                           lost.request_characters * 10.0 / 19200;
    const bool same_files =
        Files_of(folder.path()) == Files_of(QString::fromStdString(clean_plan.folder));
    round.noisy = {noisy.seconds / allowed, noisy.seconds, noisy.frames, noisy.ok && same_files};
    round.lost = lost.count;
}

Round Run(int delay_ms) {
    rz::test::Sim_process sim({"--addr", "1-" + QString::number(Instruments), "--pace", "19200",
                               "--delay", QString::number(delay_ms)});
    QTemporaryDir folder;
    rz::Serial_link link;
    if (!sim.started() || link.open(sim.link()) != rz::Serial_link::Open_result::Opened) return {};
    rz::Bus_job_plan plan;
    plan.kind = rz::Bus_job_kind::Backup;
    for (int address = 1; address <= Instruments; ++address)
        plan.addresses.push_back(address);
    plan.folder = folder.path().toStdString();
    rz::Bus_job backup(link, plan);
    Round round;
    round.backup = Time_job(sim, backup, delay_ms);

    rz::Folder_files files = rz::Read_backup_folder(folder.path(), {});
    plan.kind = rz::Bus_job_kind::Restore;
    plan.files = std::move(files.files);
    rz::Bus_job restore(link, plan);
    round.restore = Time_job(sim, restore, delay_ms);
    Run_noisy(delay_ms, plan, round);
    return round;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto [rounds, delay_ms] = rz::bench::Read_line_bench_options(application.arguments());
    std::printf("%d instruments at 19200 baud, response delay %d ms, %d rounds\n\n"
                " round  backup frames  s      job/line   restore frames  s      job/line\n",
                Instruments, delay_ms, rounds);
    std::vector<double> backups, restores, noisy_backups;
    std::vector<Round> results;
    bool ok = true;
    for (int round = 1; round <= rounds; ++round) {
        const Round r = Run(delay_ms);
        std::printf("%6d  %13d  %6.3f %9.4f   %14d  %6.3f %9.4f\n", round, r.backup.frames,
                    r.backup.seconds, r.backup.ratio, r.restore.frames, r.restore.seconds,
                    r.restore.ratio);
        backups.push_back(r.backup.ratio);
        restores.push_back(r.restore.ratio);
        noisy_backups.push_back(r.noisy.ratio);
        results.push_back(r);
        ok = ok && r.backup.ok && r.restore.ok;
    }
    std::printf("\nthe backup losing a reply in four (time-out %d ms):\n"
                " round  frames  lost   s      allowed s  job/allowed  files\n",
                Noisy_timeout_ms);
    bool noisy_ok = true;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Round& r = results[i];
        std::printf("%6zu  %6d  %4d  %6.3f  %9.3f  %11.4f  %s\n", i + 1, r.noisy.frames, r.lost,
                    r.noisy.seconds, r.noisy.ratio > 0 ? r.noisy.seconds / r.noisy.ratio : 0.0,
                    r.noisy.ratio, r.noisy.ok ? "the clean ones" : "WRONG OR MISSING");
        noisy_ok = noisy_ok && r.noisy.ok;
    }
    const double backup = rz::bench::Median(backups);
    const double restore = rz::bench::Median(restores);
    const double noisy = rz::bench::Median(noisy_backups);
    const bool met = ok && backup <= 1.02 && restore <= 1.02;
    const bool noisy_met = noisy_ok && noisy <= 1.02;
    std::printf("\nmedian: backup %.4f, restore %.4f x the time on the wire (with the delays)\n",
                backup, restore);
    std::printf("target (within 2 %% of it): %s%s\n", met ? "met" : "MISSED",
                ok ? "" : " (an instrument failed)");
    std::printf("median noisy backup: %.4f x the clean backup plus the lost replies' time\n"
                "target (at most that, within 2 %% as the clean figures, every file right): %s\n",
                noisy, noisy_met ? "met" : "MISSED");
    return met && noisy_met ? 0 : 1;
}
