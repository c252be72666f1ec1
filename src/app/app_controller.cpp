#include "app_controller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>

#include "link/port_names.h"
#include "monitor/about_window.h"
#include "monitor/console_window.h"
#include "monitor/journal_window.h"
#include "monitor/comm_dialog.h"
#include "monitor/ling_dialog.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "monitor/trend_window.h"
#include "settings/settings_files.h"
#include "settings/settings_format.h"
#include "setup/setup_controller.h"
#include "widgets/qt_translations.h"
#include "widgets/recent_folders.h"
#include "widgets/traffic_window.h"
#include "widgets/ui_text.h"

Q_LOGGING_CATEGORY(lcSettings, "raduzeze.settings", QtInfoMsg)

namespace rz {

App_controller::App_controller(QString folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)),
      journal_(std::make_unique<Journal_writer>(folder_, [this](const QString& reason) {
          QMetaObject::invokeMethod(
              this, [this, reason] { warn_journal_failed(reason); }, Qt::QueuedConnection);
      })) {}

// Told once: the writes go on being made, only their journal lines are lost.
void App_controller::warn_journal_failed(const QString& reason) {
    const Language language = settings_.language();
    auto* box = new QMessageBox(QMessageBox::Warning, Ui_text("Journal.title", language),
                                Ui_text("Journal.failed", language).arg(reason), QMessageBox::Ok,
                                monitor_ ? monitor_->window() : nullptr);
    box->setObjectName(QStringLiteral("journal_warning"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

App_controller::~App_controller() = default;

void App_controller::start() {
    open_monitor();
}

void App_controller::warn_settings_not_kept(const QString& folder, const QString& reason) {
    const Language language = settings_.language();
    // Not modal to the application: the monitor polls on behind it, and the port message may
    // come at the same time.
    auto* box = new QMessageBox(QMessageBox::Warning, Ui_text("Msg.wrong_port.title", language),
                                Ui_text("Msg.settings_folder.text", language).arg(folder, reason),
                                QMessageBox::Ok, monitor_ ? monitor_->window() : nullptr);
    box->setObjectName(QStringLiteral("settings_warning"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The monitor's load step reads prog.ini afresh: the options dialogs write it and come back
// through here.
void App_controller::read_settings() {
    const Prog_ini_load prog = Load_prog_ini(folder_, QLocale::system());
    settings_ = prog.read.settings;
    // Qt's own dialogs switch with the windows, which are built again after a change.
    if (!Follow_language(settings_.language()))
        qCWarning(lcSettings) << "Qt's Italian texts are not installed (qt6-translations-l10n)";
    if (!prog.read_error.isEmpty()) qCWarning(lcSettings) << "prog.ini:" << prog.read_error;
    if (prog.missing && !prog.created)
        qCWarning(lcSettings) << "prog.ini could not be created:" << prog.created.error;
}

void App_controller::open_monitor() {
    read_settings();
    monitor_ = std::make_unique<Monitor_controller>(state_, settings_, folder_);
    monitor_->set_tap(&tap_);
    monitor_->set_journal(journal_.get());
    monitor_->carry_statistics(statistics_);
    if (monitor_position_) monitor_->place_at(*monitor_position_);
    // Queued: the monitor asks between its passes, and is replaced only once it has returned.
    const auto queued = Qt::QueuedConnection;
    connect(monitor_.get(), &Monitor_controller::setup_requested, this,
            &App_controller::enter_setup, queued);
    connect(monitor_.get(), &Monitor_controller::options_requested, this,
            &App_controller::run_options, queued);
    connect(monitor_.get(), &Monitor_controller::quit_requested, this, &App_controller::quit,
            queued);
    connect(monitor_.get(), &Monitor_controller::about_requested, this,
            &App_controller::show_about);
    connect(monitor_.get(), &Monitor_controller::line_traffic_requested, this,
            &App_controller::show_traffic);
    connect(monitor_.get(), &Monitor_controller::recording_requested, this,
            &App_controller::recording_requested);
    connect(monitor_.get(), &Monitor_controller::weight_trend_requested, this,
            &App_controller::show_trend);
    connect(monitor_.get(), &Monitor_controller::register_console_requested, this,
            &App_controller::show_console);
    connect(monitor_.get(), &Monitor_controller::write_journal_requested, this,
            &App_controller::show_journal);
    connect(monitor_.get(), &Monitor_controller::pass_ended, this, &App_controller::on_pass_ended);
    monitor_->load_and_show();
    if (recording_.active()) monitor_->show_recording(recording_.path());
    // The trend and the traffic outlive the monitors; after the language dialog they speak the
    // new language.
    if (trend_) trend_->set_language(settings_.language());
    if (traffic_) traffic_->set_language(settings_.language());
    if (console_) console_->set_language(settings_.language());
    if (journal_window_) journal_window_->set_language(settings_.language());
    watch_weights();
    emit monitor_opened();
}

void App_controller::enter_setup(int address) {
    close_monitor();
    state_.Current_addr = address;
    setup_ = std::make_unique<Setup_controller>(state_, settings_, folder_);
    setup_->set_tap(&tap_);
    setup_->set_journal(journal_.get());
    // Queued: the setup controller is deleted only after its signal has returned.
    connect(setup_.get(), &Setup_controller::finished, this, &App_controller::leave_setup,
            Qt::QueuedConnection);
    setup_->load_and_show();
    emit setup_opened();
}

void App_controller::leave_setup() {
    setup_.reset();
    open_monitor();
}

void App_controller::run_options(bool language_dialog) {
    Prog_settings chosen = settings_;
    bool confirmed = false;
    QWidget* parent = monitor_ ? monitor_->window() : nullptr;
    if (language_dialog) {
        Ling dialog(chosen.Language_flag, parent);
        dialog.exec();
        confirmed = dialog.confirmed();
        chosen.Language_flag = dialog.language_flag();
    } else {
        Comm dialog(chosen.Com_number, chosen.language(), parent, folder_, Machine_ports());
        dialog.show_times(chosen.Monitor_timeout, chosen.Setup_timeout, chosen.Bus_delay);
        dialog.exec();
        confirmed = dialog.confirmed();
        chosen.Com_number = dialog.com_number();
        Set_line_numbers(chosen, dialog.monitor_timeout(), dialog.setup_timeout(),
                         dialog.bus_delay());
        if (confirmed && !dialog.chosen_device().isEmpty())
            map_port(chosen.Com_number, dialog.chosen_device(), parent);
    }
    if (confirmed) {
        const Write_result written = Save_prog_ini(folder_, chosen);
        if (!written) {
            const Language language = settings_.language();
            QMessageBox::warning(
                parent, Ui_text("Msg.wrong_port.title", language),
                Ui_text("Msg.write_failed.text", language).arg("prog.ini", written.error));
        }
    }
    // OK or Cancel, the monitor comes back from its load step and reads prog.ini again.
    close_monitor();
    open_monitor();
}

// The machine's port chosen in the Comm dialog becomes the device of that COM number; the
// other lines of ports.ini stay.
void App_controller::map_port(int com_number, const QString& device, QWidget* parent) {
    const QString path = QDir(folder_).filePath(QString::fromLatin1(Ports_ini_name));
    QFile file(path);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly)) text = file.read(64 * 1024);
    const Write_result written = Write_settings_file(
        path, Ports_ini_with(std::string_view(text.constData(), size_t(text.size())), com_number,
                             device.toStdString()));
    if (written) return;
    const Language language = settings_.language();
    QMessageBox::warning(
        parent, Ui_text("Msg.wrong_port.title", language),
        Ui_text("Msg.write_failed.text", language).arg(Ports_ini_name, written.error));
}

void App_controller::show_about() {
    auto* about = new frmAbout(monitor_ ? monitor_->window() : nullptr);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

// A window of its own, not the monitor's: the frames go on while the setup window talks.
void App_controller::show_traffic() {
    if (!traffic_) traffic_ = std::make_unique<Traffic_window>(tap_, settings_.language());
    traffic_->show();
    traffic_->raise();
    traffic_->activateWindow();
}

// The console borrows the line from whichever monitor is up; while the setup window holds
// it there is none, and the console says so instead of sending.
void App_controller::show_console() {
    if (!console_)
        console_ = std::make_unique<Console_window>(
            [this](std::function<int(Link&)> task) {
                return monitor_ && monitor_->run_on_line(std::move(task));
            },
            journal_.get(), settings_.Setup_timeout, settings_.language());
    console_->show();
    console_->raise();
    console_->activateWindow();
}

void App_controller::show_journal() {
    if (!journal_window_)
        journal_window_ = std::make_unique<Journal_window>(folder_, settings_.language());
    // What was written since it was last shown.
    journal_->flush();
    journal_window_->refresh();
    journal_window_->show();
    journal_window_->raise();
    journal_window_->activateWindow();
}

void App_controller::show_trend() {
    if (!trend_) trend_ = std::make_unique<Trend_window>(settings_.language(), nullptr);
    watch_weights();
    trend_->show();
    trend_->raise();
    trend_->activateWindow();
}

// The monitor hands out its cells after each pass only while someone takes them.
void App_controller::watch_weights() {
    if (monitor_) monitor_->watch_weights(recording_.active() || trend_);
}

void App_controller::on_pass_ended(const std::vector<Pass_cell>& cells, qint64 clock_ms,
                                   bool after_gap) {
    if (trend_) trend_->add_pass(clock_ms, Trend_samples(cells), after_gap);
    record_pass(cells, clock_ms);
}

// The dialog asks before replacing a file that is there.
void App_controller::recording_requested(bool start) {
    if (!start) return stop_recording();
    const Language language = settings_.language();
    const QString path = QFileDialog::getSaveFileName(
        monitor_->window(), Ui_text("Record.title", language),
        QDir(Start_folder(File_kind::Recording)).filePath(Ui_text("Record.file_name", language)),
        Ui_text("Record.filter", language));
    if (path.isEmpty()) return;
    Remember_folder(File_kind::Recording, path);
    start_recording(path);
}

bool App_controller::start_recording(const QString& path) {
    QString reason;
    if (!recording_.start(path, monitor_->ticked_addresses(), &reason)) {
        const Language language = settings_.language();
        QMessageBox::warning(monitor_->window(), Ui_text("Record.title", language),
                             Ui_text("Msg.write_failed.text", language).arg(path, reason));
        return false;
    }
    monitor_->show_recording(path);
    watch_weights();
    return true;
}

void App_controller::stop_recording() {
    recording_.stop();
    if (monitor_) monitor_->show_recording({});
    watch_weights();
}

// A row that cannot be written stops the recording; the polling goes on and the file keeps
// the rows before it.
void App_controller::record_pass(const std::vector<Pass_cell>& cells, qint64 clock_ms) {
    if (!recording_.active()) return;
    QString reason;
    if (recording_.record(QDateTime::fromMSecsSinceEpoch(clock_ms), cells, &reason)) return;
    const QString path = recording_.path();
    stop_recording();
    const Language language = settings_.language();
    auto* box = new QMessageBox(QMessageBox::Warning, Ui_text("Record.title", language),
                                Ui_text("Record.failed", language).arg(path, reason),
                                QMessageBox::Ok, monitor_ ? monitor_->window() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void App_controller::quit() {
    close_monitor();
    QCoreApplication::quit();
}

// The monitor's thread has ended by the time it asks to go: its counts are final.
void App_controller::close_monitor() {
    if (!monitor_) return;
    statistics_ = monitor_->statistics_after_leaving();
    monitor_position_ = monitor_->window()->pos();
    monitor_.reset();
}

} // namespace rz
