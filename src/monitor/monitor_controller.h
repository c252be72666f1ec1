#pragma once
// The monitor window while it is loaded: its load step (the captions), its
// activation (Strum.ini, then the polling cycle on the exchange thread) and the handlers of
// its controls. The handlers only pass requests to the cycle; the cycle's results come back
// as one batch of cell texts per pass. The controller never deletes itself; it tells the
// application what the user asked for once the exchange thread has let go of the port.

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/shared_state.h"
#include "link/named_link.h"
#include "monitor/bus_jobs_flow.h"
#include "monitor/monitor_board.h"
#include "monitor/scan_dialogs.h"
#include "monitor/statistics_window.h"
#include "settings/journal_sink.h"
#include "settings/prog_settings.h"

namespace rz {

class Exchange_thread;
class Form2;
class Monitor_loop;
class Polling_cycle;

class Monitor_controller : public QObject {
    Q_OBJECT
public:
    Monitor_controller(Shared_state& state, Prog_settings settings, QString folder,
                       QObject* parent = nullptr);
    ~Monitor_controller() override;

    // Load step: the captions of the settings' language; the window is shown and polling
    // starts at once.
    // The port is opened by the exchange thread; a failure shows the wrong-port message once.
    void load_and_show();
    // Where the window goes when it is shown: where the last monitor stood, so that it does
    // not jump after the setup window or the options. Before load_and_show().
    void place_at(QPoint position) { position_ = position; }

    Form2* window() const { return window_.get(); }
    bool Flag_errore() const { return flag_errore_; }
    int passes() const;

    // Before the load step: where the frames on the line are recorded, and the counts the
    // last monitor left (the new one goes on from them).
    void set_tap(Line_tap* tap) { link_.set_tap(tap); }
    // Before the load step: where the writes of the jobs and the console are journaled.
    void set_journal(Journal_sink* journal) { journal_ = journal; }
    void carry_statistics(const Line_statistics& statistics) { carried_statistics_ = statistics; }
    // The counts as the polling left them; only once the thread has ended (after leaving).
    Line_statistics statistics_after_leaving() const;

    // The weights go to this file from now on (an empty path: no more). Shown in the title;
    // the ticked set is then fixed until the recording stops.
    void show_recording(const QString& path);
    // Every pass's cells come out in `pass_ended` while on (for a recording, for the trend).
    void watch_weights(bool on);
    std::vector<int> ticked_addresses() const;

    // The scan's and the statistics' windows, while open.
    Scan_progress_dialog* scan_progress() const { return scan_progress_; }
    Scan_result_dialog* scan_result() const { return scan_result_; }
    // `task` on the monitor's line, between two polling passes, on the exchange thread; false
    // (nothing done) while the line cannot be used or the monitor is going.
    bool run_on_line(std::function<int(Link&)> task);
    // Back up, compare and restore the configurations of the bus; none before the window.
    Bus_jobs_flow* bus_jobs() const { return bus_jobs_; }
    Statistics_window* statistics_window() const { return statistics_window_; }

signals:
    // A scan ended and its result is shown (or its failure told).
    void scan_finished();
    void line_traffic_requested();
    void register_console_requested();
    void write_journal_requested();
    void weight_trend_requested();
    void recording_requested(bool start);
    // Every ticked cell after a polling pass, while the weights are watched.
    // `after_gap`: the first pass since the polling (re)started.
    void pass_ended(const std::vector<Pass_cell>& cells, qint64 clock_ms, bool after_gap);
    void setup_requested(int address);
    void options_requested(bool language_dialog);
    void about_requested();
    void quit_requested();

private:
    void activate();
    void apply(const Monitor_batch& batch);
    void leave(std::function<void()> then);
    void thread_finished();
    void save_strum_ini();
    void on_double_click(int address);
    void on_line_unavailable(int problem, const QString& reason, bool first);
    void on_line_available();
    void on_pass_failed(const QString& what);
    void find_instruments();
    void show_scan(const Scan_progress& progress);
    void apply_scan(const std::vector<Found_instrument>& found);
    void tick_as_user(int address, bool ticked);
    bool may_change_ticks();
    void show_statistics_window();
    void show_pass_rate();

    Shared_state& state_;
    const Prog_settings settings_;
    QString folder_;
    QString device_;
    bool flag_errore_ = false;
    bool leaving_ = false;
    // Why the port cannot be used now; None while it can.
    Port_problem line_problem_ = Port_problem::None;
    QString line_reason_;
    Line_statistics carried_statistics_;
    Journal_sink* journal_ = nullptr;
    void make_bus_jobs();

    std::shared_ptr<Bus_scan> scan_;
    QPointer<Bus_jobs_flow> bus_jobs_;
    QPointer<Scan_progress_dialog> scan_progress_;
    QPointer<Scan_result_dialog> scan_result_;
    QPointer<Statistics_window> statistics_window_;
    QString recording_path_;
    std::optional<QPoint> position_;
    QElapsedTimer rate_clock_;
    int rate_passes_ = 0;
    std::function<void()> after_leaving_;
    std::unique_ptr<Form2> window_;
    Named_link link_;
    Monitor_board board_;
    std::unique_ptr<Polling_cycle> cycle_;
    std::unique_ptr<Monitor_loop> loop_;
    // Last, so that it is stopped first: nothing the thread uses goes before it.
    std::unique_ptr<Exchange_thread> thread_;
};

} // namespace rz
