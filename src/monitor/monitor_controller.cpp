#include "monitor_controller.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "link/exchange_thread.h"
#include "link/port_names.h"
#include "monitor/monitor_loop.h"
#include "monitor/monitor_window.h"
#include "monitor/polling_cycle.h"
#include "settings/settings_files.h"
#include "widgets/line_messages.h"
#include "widgets/ui_text.h"

Q_LOGGING_CATEGORY(lcMonitor, "raduzeze.monitor", QtInfoMsg)

namespace rz {

namespace {
constexpr int Pass_rate_interval_ms = 2000;
} // namespace

Monitor_controller::Monitor_controller(Shared_state& state, Prog_settings settings, QString folder,
                                       QObject* parent)
    : QObject(parent), state_(state), settings_(std::move(settings)), folder_(std::move(folder)) {}

Monitor_controller::~Monitor_controller() {
    // The windows of the line's tools go with the monitor window, after the loop they talk to.
    for (QObject* tool :
         std::initializer_list<QObject*>{statistics_window_, scan_progress_, scan_result_})
        if (tool) tool->disconnect(this);
    if (scan_) scan_->cancel();
    if (Bus_jobs_flow* jobs = bus_jobs_) jobs->stop();
    thread_.reset();
}

int Monitor_controller::passes() const {
    return loop_ ? loop_->passes() : 0;
}

void Monitor_controller::load_and_show() {
    flag_errore_ = false;
    const Language language = settings_.language();
    device_ = Port_device(settings_.Com_number, folder_);

    window_ = std::make_unique<Form2>();
    window_->apply_language(language, settings_.Language_type == 1);

    cycle_ = std::make_unique<Polling_cycle>(state_, link_, board_, settings_,
                                             Text("Form2.error", language));
    loop_ = std::make_unique<Monitor_loop>(*cycle_, board_, [this](Monitor_batch batch) {
        QMetaObject::invokeMethod(
            this, [this, batch = std::move(batch)] { apply(batch); }, Qt::QueuedConnection);
    });
    thread_ = std::make_unique<Exchange_thread>(link_, *loop_, device_);
    cycle_->set_pause([this](int ms) { thread_->pause(ms); });
    // Asked on the exchange thread, between two exchanges; the thread ends on its own after.
    cycle_->set_setup_handover([this](int address) {
        QMetaObject::invokeMethod(
            this, [this, address] { leave([this, address] { emit setup_requested(address); }); },
            Qt::QueuedConnection);
    });
    connect(thread_.get(), &Exchange_thread::line_unavailable, this,
            &Monitor_controller::on_line_unavailable);
    connect(thread_.get(), &Exchange_thread::line_available, this,
            &Monitor_controller::on_line_available);
    connect(thread_.get(), &Exchange_thread::pass_failed, this,
            &Monitor_controller::on_pass_failed);
    connect(thread_.get(), &Exchange_thread::finished, this, &Monitor_controller::thread_finished);

    connect(window_.get(), &Form2::picture_double_clicked, this,
            &Monitor_controller::on_double_click);
    connect(window_.get(), &Form2::quit_clicked, this,
            [this] { leave([this] { emit quit_requested(); }); });
    connect(window_.get(), &Form2::serial_port_chosen, this,
            [this] { leave([this] { emit options_requested(false); }); });
    connect(window_.get(), &Form2::language_chosen, this,
            [this] { leave([this] { emit options_requested(true); }); });
    connect(window_.get(), &Form2::about_chosen, this, &Monitor_controller::about_requested);
    connect(window_.get(), &Form2::tick_changed, this, [this](int address) {
        const bool ticked = window_->is_ticked(address);
        if (!may_change_ticks()) return window_->set_ticked(address, !ticked);
        tick_as_user(address, ticked);
    });
    connect(window_.get(), &Form2::record_weights_chosen, this,
            &Monitor_controller::recording_requested);
    connect(window_.get(), &Form2::find_instruments_chosen, this,
            &Monitor_controller::find_instruments);
    connect(window_.get(), &Form2::line_statistics_chosen, this,
            &Monitor_controller::show_statistics_window);
    connect(window_.get(), &Form2::line_traffic_chosen, this,
            &Monitor_controller::line_traffic_requested);
    connect(window_.get(), &Form2::register_console_chosen, this,
            &Monitor_controller::register_console_requested);
    connect(window_.get(), &Form2::write_journal_chosen, this,
            &Monitor_controller::write_journal_requested);
    connect(window_.get(), &Form2::weight_trend_chosen, this,
            &Monitor_controller::weight_trend_requested);
    make_bus_jobs();

    window_->show_port(QStringLiteral("COM%1 (%2)").arg(settings_.Com_number).arg(device_));
    auto* rate_timer = new QTimer(window_.get());
    rate_timer->setInterval(Pass_rate_interval_ms);
    connect(rate_timer, &QTimer::timeout, this, &Monitor_controller::show_pass_rate);
    rate_timer->start();
    rate_clock_.start();
    if (position_) window_->move(*position_);
    window_->show();
    activate();
}

// Strum.ini's ticks are set before the thread starts, so the window shows them at once and a
// click can never be overtaken by them.
void Monitor_controller::activate() {
    cycle_->Load_enabled(Load_strum_ini(folder_).enabled);
    cycle_->Load_statistics(carried_statistics_);
    apply(board_.take_changes());
    thread_->start();
}

void Monitor_controller::apply(const Monitor_batch& batch) {
    for (const auto& [address, ticked] : batch.ticks)
        window_->set_ticked(address, ticked);
    for (const auto& [address, text] : batch.texts)
        window_->set_weight_text(address, text);
    for (const auto& [address, read] : batch.read)
        window_->show_cell_read(address, read);
    if (batch.statistics && statistics_window_)
        statistics_window_->show_statistics(*batch.statistics,
                                            Statistics_rows(*batch.statistics, ticked_addresses()));
    if (batch.scan) show_scan(*batch.scan);
    if (Bus_jobs_flow* jobs = bus_jobs_; batch.job && jobs) jobs->show_progress(*batch.job);
    if (batch.pass_cells) emit pass_ended(*batch.pass_cells, batch.pass_end_ms, batch.after_gap);
}

// Over a second or two, a rate that holds still enough to read.
void Monitor_controller::show_pass_rate() {
    const int passes = loop_->polling_passes();
    const double seconds = static_cast<double>(rate_clock_.restart()) / 1000.0;
    if (seconds > 0) window_->show_pass_rate((passes - rate_passes_) / seconds);
    rate_passes_ = passes;
}

void Monitor_controller::show_recording(const QString& path) {
    recording_path_ = path;
    window_->show_recording(QFileInfo(path).fileName());
}

void Monitor_controller::watch_weights(bool on) {
    loop_->watch_weights(on);
}

// The columns of a recording are the ticked addresses when it started: a change asks to stop
// it first. True when the ticks may change now.
bool Monitor_controller::may_change_ticks() {
    if (recording_path_.isEmpty()) return true;
    const Language language = settings_.language();
    const auto answer = QMessageBox::question(window_.get(), Ui_text("Record.title", language),
                                              Ui_text("Record.stop_question", language));
    if (answer != QMessageBox::Yes) return false;
    emit recording_requested(false);
    return recording_path_.isEmpty();
}

// Leaving the window (setup, options, quit): Strum.ini is saved, the pass in progress ends at
// its next step, the thread closes the port, and only then is the application told.
void Monitor_controller::leave(std::function<void()> then) {
    if (leaving_) return;
    leaving_ = true;
    save_strum_ini();
    after_leaving_ = std::move(then);
    if (thread_->is_running())
        thread_->stop();
    else
        thread_finished();
}

void Monitor_controller::thread_finished() {
    if (after_leaving_) std::exchange(after_leaving_, nullptr)();
}

void Monitor_controller::save_strum_ini() {
    Enabled_addresses enabled{};
    for (int address = 1; address <= Bus_size; ++address)
        enabled[address - 1] = window_->is_ticked(address);
    const Write_result written = Save_strum_ini(folder_, enabled);
    if (written) return;
    const Language language = settings_.language();
    qCWarning(lcMonitor) << "Strum.ini not saved:" << written.error;
    QMessageBox::warning(
        window_.get(), Ui_text("Msg.wrong_port.title", language),
        Ui_text("Msg.write_failed.text", language).arg("Strum.ini", written.error));
}

void Monitor_controller::on_double_click(int address) {
    if (flag_errore_ || leaving_) return;
    // Strum.ini is saved when the cycle hands over and the window is left (leave()), so it
    // also keeps a tick changed between the double-click and the hand-over.
    cycle_->request_setup(address);
    thread_->wake();
}

void Monitor_controller::on_line_unavailable(int problem, const QString& reason, bool first) {
    const Language language = settings_.language();
    const auto why = static_cast<Port_problem>(problem);
    line_problem_ = why;
    line_reason_ = reason;
    window_->show_line_status(
        Line_status_text(settings_.Com_number, device_, why, reason, language));
    if (!first || leaving_) return;
    // The very first try at the load step: the agreed message, once. Not run in a nested loop:
    // a hand-over queued meanwhile deletes the window, and the box must go with it.
    auto* box =
        new QMessageBox(QMessageBox::Warning, Ui_text("Msg.wrong_port.title", language),
                        Ui_text("Msg.wrong_port.text", language), QMessageBox::Ok, window_.get());
    box->setInformativeText(Port_problem_text(device_, why, reason, language));
    box->setAttribute(Qt::WA_DeleteOnClose);
    flag_errore_ = true;
    box->open();
}

// In the status line, where the line's own state shows: the passes go on, so no box.
void Monitor_controller::on_pass_failed(const QString& what) {
    window_->show_line_status(Ui_text("Msg.pass_failed", settings_.language()).arg(what));
}

void Monitor_controller::on_line_available() {
    line_problem_ = Port_problem::None;
    line_reason_.clear();
    window_->show_line_status(QString());
    // The port works now, so the setup window may have it.
    flag_errore_ = false;
}

Line_statistics Monitor_controller::statistics_after_leaving() const {
    return cycle_ ? cycle_->statistics() : carried_statistics_;
}

std::vector<int> Monitor_controller::ticked_addresses() const {
    std::vector<int> ticked;
    for (int address = 1; address <= Bus_size; ++address)
        if (window_->is_ticked(address)) ticked.push_back(address);
    return ticked;
}

void Monitor_controller::show_statistics_window() {
    Statistics_window* window = statistics_window_;
    if (!window) {
        window = new Statistics_window(settings_.language(), window_.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &Statistics_window::watched, this,
                [this](bool on) { loop_->watch_statistics(on); });
        connect(window, &Statistics_window::reset_requested, this, [this] {
            cycle_->request_statistics_reset();
            thread_->wake();
        });
        statistics_window_ = window;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// The polling stops after the exchange in hand and the scan runs on the same thread, one
// address a pass. With the port away there is nothing to ask: the user is told, and nothing
// changes.
void Monitor_controller::find_instruments() {
    const Bus_jobs_flow* jobs = bus_jobs_;
    if (leaving_ || scan_ || (jobs && jobs->running())) return;
    const Language language = settings_.language();
    if (line_problem_ != Port_problem::None) {
        QMessageBox::warning(
            window_.get(), Ui_text("Scan.title", language),
            Ui_text("Scan.no_line", language)
                .arg(Port_problem_text(device_, line_problem_, line_reason_, language)));
        return;
    }
    scan_ = std::make_shared<Bus_scan>(link_, settings_.Monitor_timeout);
    auto* progress = new Scan_progress_dialog(language, window_.get());
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowModality(Qt::WindowModal);
    // The Cancel button, and Esc or closing the dialog, all stop the scan.
    connect(progress, &QProgressDialog::canceled, this, [scan = scan_] { scan->cancel(); });
    connect(progress, &QDialog::rejected, this, [scan = scan_] { scan->cancel(); });
    scan_progress_ = progress;
    progress->open();
    loop_->start_scan(scan_);
    thread_->wake();
}

void Monitor_controller::show_scan(const Scan_progress& progress) {
    if (scan_progress_) scan_progress_->show_address(progress.address_in_hand);
    if (!progress.finished) return;
    scan_.reset();
    if (scan_progress_) scan_progress_->close();
    const Language language = settings_.language();
    // A cancelled scan asked only some addresses: applying it would untick the others.
    if (progress.cancelled) {
        emit scan_finished();
        return;
    }
    if (progress.line_failed) {
        QMessageBox::warning(
            window_.get(), Ui_text("Scan.title", language),
            Ui_text("Scan.no_line", language)
                .arg(Port_problem_text(device_,
                                       line_problem_ == Port_problem::None ? Port_problem::Gone
                                                                           : line_problem_,
                                       line_reason_, language)));
        emit scan_finished();
        return;
    }
    std::array<bool, Bus_size> ticked{};
    for (int address = 1; address <= Bus_size; ++address)
        ticked[static_cast<std::size_t>(address - 1)] = window_->is_ticked(address);
    auto* result = new Scan_result_dialog(progress.found, ticked, language, window_.get());
    result->setAttribute(Qt::WA_DeleteOnClose);
    connect(result, &QDialog::accepted, this,
            [this, found = progress.found] { apply_scan(found); });
    scan_result_ = result;
    result->open();
    emit scan_finished();
}

// Exactly the instruments that answered end up ticked, each tick going the way a click goes,
// and Strum.ini is saved as the monitor saves it.
void Monitor_controller::apply_scan(const std::vector<Found_instrument>& found) {
    if (leaving_) return;
    bool changes = false;
    for (int address = 1; address <= Bus_size; ++address)
        changes = changes || window_->is_ticked(address) !=
                                 std::any_of(found.begin(), found.end(), [address](const auto& f) {
                                     return f.address == address;
                                 });
    if (changes && !may_change_ticks()) return;
    for (int address = 1; address <= Bus_size; ++address) {
        const bool answered = std::any_of(
            found.begin(), found.end(), [address](const auto& f) { return f.address == address; });
        if (window_->is_ticked(address) != answered) tick_as_user(address, answered);
    }
    save_strum_ini();
}

void Monitor_controller::tick_as_user(int address, bool ticked) {
    window_->set_ticked(address, ticked);
    board_.user_ticked(address, ticked);
    thread_->wake();
}

} // namespace rz
