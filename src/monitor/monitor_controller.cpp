#include "monitor_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMessageBox>

#include "link/port_names.h"
#include "monitor/monitor_window.h"
#include "monitor/settings_files.h"
#include "monitor/ui_text.h"

Q_LOGGING_CATEGORY(lcMonitor, "raduzeze.monitor", QtInfoMsg)

namespace rz {

namespace {

// A pass that sent nothing (nothing ticked, or the port is gone) waits this long for the next
// one, unless a tick changes first: the monitor then sleeps instead of spinning.
int Idle_wait(const Prog_settings& settings) {
    return std::max(settings.Monitor_timeout, 50);
}

} // namespace

Monitor_controller::Monitor_controller(Shared_state& state, QString folder, QObject* parent)
    : QObject(parent), state_(state), folder_(std::move(folder)) {
    next_pass_.setSingleShot(true);
    connect(&next_pass_, &QTimer::timeout, this, &Monitor_controller::run_one_pass);
}

Monitor_controller::~Monitor_controller() = default;

void Monitor_controller::load_and_show() {
    flag_errore_ = false;
    const Prog_ini_load prog = Load_prog_ini(folder_);
    state_.settings = prog.read.settings;
    if (!prog.read_error.isEmpty()) qCWarning(lcMonitor) << "prog.ini:" << prog.read_error;
    if (prog.missing && !prog.created)
        qCWarning(lcMonitor) << "prog.ini could not be created:" << prog.created.error;
    const bool english = state_.settings.english();

    window_ = std::make_unique<Form2>();
    const QString device = Port_device(state_.settings.Com_number, folder_);
    if (link_.open(device) != Serial_link::Open_result::Opened) {
        QMessageBox box(QMessageBox::Warning, Ui_text("Msg.wrong_port.title", english),
                        Ui_text("Msg.wrong_port.text", english), QMessageBox::Ok);
        // Which device was tried and what the system said: a busy or forbidden port looks
        // the same as a missing one otherwise.
        box.setInformativeText(device + ": " + link_.error_text());
        box.exec();
        flag_errore_ = true;
    }
    window_->apply_language(english, state_.settings.Language_type == 1);

    cycle_ = std::make_unique<Polling_cycle>(state_, link_, *window_, Text("Form2.error", english));
    cycle_->set_yield([] { QCoreApplication::processEvents(); });
    cycle_->set_pause([this](int ms) { pause(ms); });
    cycle_->set_setup_handover(
        [this](int address) { leave([this, address] { emit setup_requested(address); }); });

    connect(window_.get(), &Form2::picture_double_clicked, this,
            &Monitor_controller::on_double_click);
    connect(window_.get(), &Form2::quit_clicked, this,
            [this] { leave([this] { emit quit_requested(); }); });
    connect(window_.get(), &Form2::serial_port_chosen, this,
            [this] { leave([this] { emit options_requested(false); }); });
    connect(window_.get(), &Form2::language_chosen, this,
            [this] { leave([this] { emit options_requested(true); }); });
    connect(window_.get(), &Form2::about_chosen, this, &Monitor_controller::about_requested);
    connect(window_.get(), &Form2::tick_changed, this, [this] {
        if (!in_pass_ && !leaving_ && next_pass_.isActive()) schedule_pass(0);
    });

    window_->show();
    QTimer::singleShot(0, this, &Monitor_controller::activate);
}

void Monitor_controller::activate() {
    if (leaving_) return;
    in_pass_ = true;
    cycle_->Load_enabled(Load_strum_ini(folder_).enabled);
    in_pass_ = false;
    if (after_pass_) return std::exchange(after_pass_, nullptr)();
    schedule_pass(0);
}

void Monitor_controller::schedule_pass(int delay_ms) {
    next_pass_.start(delay_ms);
}

void Monitor_controller::run_one_pass() {
    if (leaving_) return;
    in_pass_ = true;
    const Pass_result result = cycle_->run_pass();
    in_pass_ = false;
    ++passes_;
    if (after_pass_) return std::exchange(after_pass_, nullptr)();
    if (leaving_) return;
    schedule_pass(result.exchanges > 0 ? 0 : Idle_wait(state_.settings));
}

// Leaving the window (setup, options, quit): Strum.ini is saved, the pass in progress ends at
// its next step, and only then is the application told, so nothing is torn down under a wait.
void Monitor_controller::leave(std::function<void()> then) {
    if (leaving_) return;
    leaving_ = true;
    next_pass_.stop();
    save_strum_ini();
    if (!in_pass_) return then();
    after_pass_ = std::move(then);
    cycle_->request_stop();
    link_.abort_wait();
    if (pause_loop_) pause_loop_->quit();
}

void Monitor_controller::save_strum_ini() {
    Enabled_addresses enabled{};
    for (int address = 1; address <= Bus_size; ++address)
        enabled[address - 1] = window_->is_ticked(address);
    const Write_result written = Save_strum_ini(folder_, enabled);
    if (written) return;
    const bool english = state_.settings.english();
    qCWarning(lcMonitor) << "Strum.ini not saved:" << written.error;
    QMessageBox::warning(window_.get(), Ui_text("Msg.wrong_port.title", english),
                         Ui_text("Msg.write_failed.text", english).arg("Strum.ini", written.error));
}

void Monitor_controller::on_double_click(int address) {
    if (flag_errore_ || leaving_) return;
    // Strum.ini is saved when the cycle hands over and the window is left (leave()), so it
    // also keeps a tick changed between the double-click and the hand-over.
    cycle_->request_setup(address);
    if (!in_pass_) schedule_pass(0);
}

void Monitor_controller::pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    pause_loop_ = &loop;
    loop.exec();
    pause_loop_ = nullptr;
}

} // namespace rz
