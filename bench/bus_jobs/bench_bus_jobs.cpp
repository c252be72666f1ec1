// A backup of eight instruments, then the restore of that backup into them, as raduzeze-bus
// and the monitor make them: raduzeze-sim pacing at 19200 baud over the real serial link,
// every reply and acknowledgement waited for. Each job's time over the time its frames need
// on the wire (counted from the simulator's frame log) plus the instruments' response delay
// for each reply, in rounds.
//
//   bench_bus_jobs [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
};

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
    return round;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto [rounds, delay_ms] = rz::bench::Read_line_bench_options(application.arguments());
    std::printf("%d instruments at 19200 baud, response delay %d ms, %d rounds\n\n"
                " round  backup frames  s      job/line   restore frames  s      job/line\n",
                Instruments, delay_ms, rounds);
    std::vector<double> backups, restores;
    bool ok = true;
    for (int round = 1; round <= rounds; ++round) {
        const Round r = Run(delay_ms);
        std::printf("%6d  %13d  %6.3f %9.4f   %14d  %6.3f %9.4f\n", round, r.backup.frames,
                    r.backup.seconds, r.backup.ratio, r.restore.frames, r.restore.seconds,
                    r.restore.ratio);
        backups.push_back(r.backup.ratio);
        restores.push_back(r.restore.ratio);
        ok = ok && r.backup.ok && r.restore.ok;
    }
    const double backup = rz::bench::Median(backups);
    const double restore = rz::bench::Median(restores);
    const bool met = ok && backup <= 1.02 && restore <= 1.02;
    std::printf("\nmedian: backup %.4f, restore %.4f x the time on the wire (with the delays)\n",
                backup, restore);
    std::printf("target (within 2 %% of it): %s%s\n", met ? "met" : "MISSED",
                ok ? "" : " (an instrument failed)");
    return met ? 0 : 1;
}
