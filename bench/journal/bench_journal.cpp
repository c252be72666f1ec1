// What the write journal costs the line: a restore of eight instruments, as raduzeze-bus and
// the monitor make it, and a setup-window session (ten Sends of the parameters, each read
// back, with the steady passes between them), against raduzeze-sim pacing at 19200 baud over
// the real serial link, with the journal on (every write into the month's file in a
// temporary folder, waited for until it is on disk) and off. The rounds alternate which goes
// first, so that a slow spell of the machine falls on both; the fastest rounds and the medians
// are compared, and the journal must stay within 0.5 % of the time without it. On a machine
// shared with other work the rounds spread by far more than that, so the journal's own cost on
// the exchange thread is measured too: the time a line takes to be made and queued, times the
// lines of the job, over the job's time.
//
//   bench_journal [--rounds N] [--delay MS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bus/backup_folder.h"
#include "bus/bus_job.h"
#include "bus/write_journal.h"
#include "core/param_set.h"
#include "link/serial_link.h"
#include "settings/journal_file.h"
#include "settings/journal_writer.h"
#include "setup/setup_loop.h"
#include "setup/setup_view.h"
#include "sim_process.h"
#include "spread.h"
#include "wire_time.h"

namespace {

constexpr int Instruments = 8;
constexpr int Sends = 10;
constexpr int Passes_between = 3;
constexpr double Allowed = 0.005;

// The window reduced to nothing: the bench times the loop, not the window.
struct Silent_view : rz::Setup_view {
    void set_box(rz::Status_box, const std::string&) override {}
    std::string box(rz::Status_box) const override { return {}; }
    void set_lamp(rz::Lamp, bool) override {}
    void show_group(rz::Group, const rz::Param_set&) override {}
    void show_unsent(rz::Group, const rz::Param_set&) override {}
    void select_tab(int) override {}
    void enable_file_menu() override {}
    void group_written(rz::Group) override {}
    void group_refused(rz::Group, rz::Param_fault) override {}
    void group_given_up(rz::Group, int) override {}
    void command_ended(rz::Command_outcome, int) override {}
    void span_refused(rz::Param_fault) override {}
};

struct Journal {
    QTemporaryDir folder;
    rz::Journal_writer writer{folder.path(), {}};
};

double Seconds(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e9;
}

int Lines_in(const Journal& journal) {
    const QDate today = QDate::currentDate();
    return int(rz::Read_journal(journal.folder.path(), today.addDays(-1), today.addDays(1)).size());
}

// The restore to its end; its wall time, or a negative time when it failed.
double Time_restore(rz::Serial_link& link, rz::Bus_job_plan plan, Journal* journal, int* lines) {
    plan.journal = journal ? &journal->writer : nullptr;
    rz::Bus_job restore(link, plan);
    QElapsedTimer clock;
    clock.start();
    while (restore.step()) {
    }
    if (journal) journal->writer.flush();
    const double seconds = Seconds(clock);
    if (journal) *lines = Lines_in(*journal);
    const bool ok = restore.not_done().empty() &&
                    std::all_of(restore.results().begin(), restore.results().end(),
                                [](const rz::Instrument_result& r) { return r.ok(); });
    return ok ? seconds : -1;
}

// Ten Sends of the parameters, each to its acknowledgement, with steady passes between.
double Time_session(rz::Serial_link& link, Journal* journal, int* lines) {
    rz::Shared_state state;
    state.Current_addr = 1;
    Silent_view view;
    rz::Setup_loop loop(state, link, view, rz::Prog_settings{});
    if (journal) loop.set_journal(&journal->writer);
    QElapsedTimer clock;
    clock.start();
    loop.run_pass();
    loop.Enter_setup_mode();
    bool ok = true;
    for (int send = 0; send < Sends; ++send) {
        rz::Param_set values = loop.fields();
        values.Filtro = std::to_string(send % 10);
        ok = loop.write_group(rz::Group::Parameters, values) && ok;
        for (int pass = 0; pass < Passes_between; ++pass)
            loop.run_pass();
    }
    if (journal) journal->writer.flush();
    const double seconds = Seconds(clock);
    if (journal) *lines = Lines_in(*journal);
    return ok ? seconds : -1;
}

struct Pair {
    std::vector<double> off;
    std::vector<double> on;
    int lines = 0; // journal lines of one job
};

const char* Verdict(double excess) {
    return excess <= Allowed ? "within 0.5 %" : "OVER 0.5 %";
}

// The time the exchange thread spends on one journal line: made from the request and its
// outcome, and queued for the writer (whose own work runs beside the line).
double Seconds_per_line() {
    QTemporaryDir folder;
    rz::Journal_writer writer(folder.path(), {});
    rz::Write_journal journal(&writer, QStringLiteral("setup window"));
    const rz::Write_end end{rz::Write_end::Kind::Acknowledged,
                            ":011011000005" "0A0005000200000002005A" "00\r\n", 1, 0};
    constexpr int Batches = 20;
    constexpr int Per_batch = 1000;
    double seconds = 0;
    for (int batch = 0; batch < Batches; ++batch) {
        QElapsedTimer clock;
        clock.start();
        for (int line = 0; line < Per_batch; ++line)
            journal.ended(end);
        seconds += Seconds(clock);
        // The queue emptied outside the timing, so that no line is dropped for want of room.
        writer.flush();
    }
    return seconds / (Batches * Per_batch);
}

void Report(const char* what, const Pair& times, double per_line) {
    const auto lowest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const double fastest = lowest(times.on) / lowest(times.off) - 1;
    const double median = rz::bench::Median(times.on) / rz::bench::Median(times.off) - 1;
    const double cost = times.lines * per_line / lowest(times.off);
    std::printf("%s\n  off %s s   on %s s\n"
                "  fastest rounds: journal %+.3f %% (%s); medians: %+.3f %% (%s)\n"
                "  journal's own cost: %d lines x %.1f us = %.3f ms, %.4f %% of the job (%s)\n",
                what, qPrintable(rz::bench::Spread(times.off, "%.3f")),
                qPrintable(rz::bench::Spread(times.on, "%.3f")), fastest * 100, Verdict(fastest),
                median * 100, Verdict(median), times.lines, per_line * 1e6,
                times.lines * per_line * 1e3, cost * 100, Verdict(cost));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const auto [rounds, delay_ms] = rz::bench::Read_line_bench_options(application.arguments());
    rz::test::Sim_process sim({"--addr", "1-" + QString::number(Instruments), "--pace", "19200",
                               "--delay", QString::number(delay_ms)});
    rz::Serial_link link;
    if (!sim.started() || link.open(sim.link()) != rz::Serial_link::Open_result::Opened) {
        std::fprintf(stderr, "bench_journal: the simulator did not start\n");
        return 1;
    }
    // The files to restore: the instruments' own, backed up first.
    QTemporaryDir backup;
    rz::Bus_job_plan plan;
    plan.kind = rz::Bus_job_kind::Backup;
    for (int address = 1; address <= Instruments; ++address)
        plan.addresses.push_back(address);
    plan.folder = backup.path().toStdString();
    rz::Bus_job job(link, plan);
    while (job.step()) {
    }
    plan.kind = rz::Bus_job_kind::Restore;
    plan.files = rz::Read_backup_folder(backup.path(), {}).files;

    std::printf("%d instruments at 19200 baud, response delay %d ms, %d rounds; median "
                "[lowest, highest]\n\n",
                Instruments, delay_ms, rounds);
    Pair restores, sessions;
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool on = (round + turn) % 2 == 1;
            Journal journal;
            Journal session_journal;
            const double restore = Time_restore(link, plan, on ? &journal : nullptr, &restores.lines);
            const double session =
                Time_session(link, on ? &session_journal : nullptr, &sessions.lines);
            failed = failed || restore < 0 || session < 0;
            (on ? restores.on : restores.off).push_back(restore);
            (on ? sessions.on : sessions.off).push_back(session);
        }
    }
    const double per_line = Seconds_per_line();
    Report("restore of 8 instruments", restores, per_line);
    Report("setup session, 10 Sends", sessions, per_line);
    if (failed) std::printf("\nsome restore or Send failed: the figures do not count\n");
    return failed ? 1 : 0;
}
