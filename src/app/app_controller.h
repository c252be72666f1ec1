#pragma once
// Which of the two main windows exists, and the hand-over of the port between them: the
// monitor is torn down (closing its port) before the setup window opens it again, and the
// way back does the reverse. The options dialogs likewise rebuild the monitor.

#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

class QWidget;

#include "bus/line_statistics.h"
#include "bus/weight_recording.h"
#include "core/shared_state.h"
#include "link/line_tap.h"
#include "settings/journal_writer.h"
#include "settings/prog_settings.h"

namespace rz {

class Console_window;
class Journal_window;
class Monitor_controller;
class Setup_controller;
class Traffic_window;
class Trend_window;

class App_controller : public QObject {
    Q_OBJECT
public:
    explicit App_controller(QString folder, QObject* parent = nullptr);
    ~App_controller() override;

    void start();
    // Tells the user, once and over the monitor, that the settings folder could not be used
    // and that this session's settings will not be kept.
    void warn_settings_not_kept(const QString& folder, const QString& reason);
    Shared_state& state() { return state_; }
    // Every frame on the line, whichever window talks.
    Line_tap& tap() { return tap_; }
    Monitor_controller* monitor() const { return monitor_.get(); }
    Setup_controller* setup() const { return setup_.get(); }
    // The line's traffic, once asked for; it stays while the windows change.
    Traffic_window* traffic() const { return traffic_.get(); }
    // The weight trend, once asked for; it goes on gathering while hidden and while the
    // windows change.
    Trend_window* trend() const { return trend_.get(); }
    // The register console and the journal's window, once asked for.
    Console_window* console() const { return console_.get(); }
    Journal_window* journal_window() const { return journal_window_.get(); }
    // Waits until every journal line so far is in its file.
    void flush_journal() { journal_->flush(); }
    // The recording of the weights; it goes on while the windows change (with no rows while
    // the monitor does not poll).
    const Weight_recording& recording() const { return recording_; }
    // Starts recording into `path`, as after the file dialog; false, told to the user, when
    // the file cannot be written.
    bool start_recording(const QString& path);

signals:
    // A new monitor window is up (after start, the setup window or an options dialog).
    void monitor_opened();
    // The setup window is up, for Current_addr.
    void setup_opened();

private:
    void read_settings();
    void open_monitor();
    void close_monitor();
    void enter_setup(int address);
    void leave_setup();
    void run_options(bool language_dialog);
    void map_port(int com_number, const QString& device, QWidget* parent);
    void show_about();
    void show_traffic();
    void show_trend();
    void show_console();
    void show_journal();
    void recording_requested(bool start);
    void watch_weights();
    void on_pass_ended(const std::vector<Pass_cell>& cells, qint64 clock_ms, bool after_gap);
    void record_pass(const std::vector<Pass_cell>& cells, qint64 clock_ms);
    void stop_recording();
    void quit();
    void warn_journal_failed(const QString& reason);

    Shared_state state_;
    Prog_settings settings_;
    Line_tap tap_;
    // The counts of the last monitor, for the next one to go on from.
    Line_statistics statistics_;
    QString folder_;
    // Every write to an instrument, from any window or job, in the settings folder; it goes
    // after the windows whose loops write into it.
    std::unique_ptr<Journal_writer> journal_;
    std::unique_ptr<Monitor_controller> monitor_;
    // Where the last monitor window stood: the next one opens there.
    std::optional<QPoint> monitor_position_;
    std::unique_ptr<Setup_controller> setup_;
    std::unique_ptr<Traffic_window> traffic_;
    std::unique_ptr<Trend_window> trend_;
    std::unique_ptr<Console_window> console_;
    std::unique_ptr<Journal_window> journal_window_;
    Weight_recording recording_;
};

} // namespace rz
