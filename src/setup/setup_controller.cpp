#include "setup_controller.h"

#include <QLineEdit>
#include <QStatusBar>

#include "bus/setup_file_flows.h"
#include "link/exchange_thread.h"
#include "link/port_names.h"
#include "report/note_dialog.h"
#include "report/print_configuration.h"
#include "setup/access_code.h"
#include "setup/dialogs/password_dialog.h"
#include "setup/dialogs/question_dialog.h"
#include "setup/form1_files.h"
#include "setup/setup_board.h"
#include "setup/setup_line_loop.h"
#include "setup/setup_loop.h"
#include "setup/ui/form1.h"
#include "setup/ui/outcome_texts.h"
#include "widgets/line_messages.h"
#include "widgets/ui_text.h"

namespace rz {

Setup_controller::Setup_controller(Shared_state& state, Prog_settings settings, QString folder,
                                   QObject* parent)
    : QObject(parent), state_(state), settings_(std::move(settings)), folder_(std::move(folder)) {}

Setup_controller::~Setup_controller() {
    // Nothing the window does while it goes reaches the loop, which goes before it.
    if (window_) window_->disconnect(this);
    if (loop_) loop_->set_wake({});
    thread_.reset();
    files_.reset();
    if (capac_) capac_->removeEventFilter(this);
    capac_ = nullptr;
}

int Setup_controller::passes() const {
    return line_loop_ ? line_loop_->passes() : 0;
}

void Setup_controller::load_and_show() {
    const Language language = settings_.language();
    device_ = Port_device(settings_.Com_number, folder_);
    // The loop starts with nothing pending, nothing read and the gross weight shown.
    window_ = std::make_unique<Form1>();
    window_->load(language, state_.Current_addr);
    board_ = std::make_unique<Setup_board>(window_->field_values());
    loop_ = std::make_unique<Setup_loop>(state_, link_, *board_, settings_);
    loop_->set_journal(journal_);
    line_loop_ = std::make_unique<Setup_line_loop>(*loop_, *board_, [this](Setup_batch batch) {
        QMetaObject::invokeMethod(
            this, [this, batch = std::move(batch)] { apply(batch); }, Qt::QueuedConnection);
    });
    thread_ = std::make_unique<Exchange_thread>(link_, *line_loop_, device_);
    // Offline the thread sleeps until something is posted.
    loop_->set_wake([thread = thread_.get()] { thread->wake(); });
    files_ = std::make_unique<Form1_files>(*window_, *thread_,
                                           [this] { line_loop_->publish_changes(); });
    loop_->File_step = [this](Setup_loop& loop) { Serve_file_request(loop, *files_); };
    connect(
        thread_.get(), &Exchange_thread::line_unavailable, this,
        [this](int problem, const QString& reason, bool) { on_line_unavailable(problem, reason); });
    connect(thread_.get(), &Exchange_thread::line_available, this,
            &Setup_controller::on_line_available);
    connect(thread_.get(), &Exchange_thread::pass_failed, this, &Setup_controller::on_pass_failed);
    connect(thread_.get(), &Exchange_thread::finished, this, &Setup_controller::finished);

    connect(window_.get(), &Form1::setup_button_clicked, this,
            &Setup_controller::toggle_setup_mode);
    connect(window_.get(), &Form1::tab_changed, this, &Setup_controller::on_tab_changed);
    connect(window_.get(), &Form1::weight_mode_chosen, this, [this](int mode) {
        loop_->post([mode](Setup_loop& loop) { loop.Choose_weight(mode); });
    });
    connect(window_.get(), &Form1::exit_chosen, this, &Setup_controller::leave);
    connect_calibration();
    connect_tests();
    // Checked already by the window; the loop checks again and refuses what fails.
    connect(window_.get(), &Form1::send_requested, this,
            [this](Group group, const Param_set& values) {
                loop_->post([group, values](Setup_loop& loop) { loop.Send_group(group, values); });
            });
    connect(window_.get(), &Form1::menu_chosen, this, &Setup_controller::on_menu);

    window_->show();
    // The first set-point is where a user starts typing, as after a file was opened.
    window_->control("Set1")->setFocus(Qt::OtherFocusReason);
    thread_->start();
}

void Setup_controller::apply(const Setup_batch& batch) {
    if (window_) window_->apply(batch);
}

void Setup_controller::toggle_setup_mode() {
    if (leaving_) return;
    if (setup_mode_ && !unsent_changes_settled()) return;
    setup_mode_ = !setup_mode_;
    // A change of tab this makes is posted first, as the user's would be.
    window_->show_setup_mode(setup_mode_, window_->offline_edit());
    const int generation = window_->mode_generation();
    Setup_board* board = board_.get();
    loop_->post([on = setup_mode_, generation, board](Setup_loop& loop) {
        board->set_mode_generation(generation);
        if (on)
            loop.Enter_setup_mode();
        else
            loop.Leave_setup_mode();
    });
}

// Setup mode left with groups changed and not written: re-entering it reads them again, so
// they are sent first, let go, or setup mode stays. False while the user keeps it.
bool Setup_controller::unsent_changes_settled() {
    const std::vector<Group> unwritten = window_->unwritten_groups();
    if (unwritten.empty()) return true;
    const Language language = settings_.language();
    Question_dialog dialog("Unsent", language, window_.get(),
                           Question_dialog::With_cancel | Question_dialog::Cancel_by_default);
    dialog.set_note(Unwritten_note(unwritten, language));
    dialog.exec();
    switch (dialog.answer()) {
    case Question_dialog::Ok:
        // Pressed as the user would press them; one its checks refuse keeps setup mode,
        // with the reason on the status line.
        return window_->send_groups(unwritten);
    case Question_dialog::No:
        return true;
    default:
        return false;
    }
}

void Setup_controller::on_tab_changed(int left, int shown) {
    if (left == 6) window_->reset_test_panels(window_->offline_edit());
    loop_->post([left, shown](Setup_loop& loop) { loop.Tab_changed(left, shown); });
}

// The loop ends any test, asks the leave question through this thread, tells the instrument
// to store or restore, and finishes; the thread then closes the port and finished() follows.
// A thread that is not running (it never could) is simply let go.
void Setup_controller::leave() {
    if (leaving_) return;
    leaving_ = true;
    if (!thread_->is_running()) {
        emit finished();
        return;
    }
    loop_->post([this, language = settings_.language()](Setup_loop& loop) {
        loop.Leave_setup(
            [this] {
                return thread_->ask_window<int>([this] { return ask_leave(); })
                    .value_or(Leave_closed);
            },
            // Closed without an answer, the calibration is let finish: nothing is lost.
            [this, language] {
                const auto answer = thread_->ask_window<int>([this, language] {
                    return int(Question_dialog::Ask("Calibrating", language, window_.get()));
                });
                return answer.value_or(Question_dialog::Closed) == Question_dialog::No
                           ? Calibration_leave::Abandon
                           : Calibration_leave::Wait;
            });
    });
    // The port being away, the loop may be asleep between tries: the request is served at
    // once all the same.
    thread_->wake();
}

// On the window's thread, with the loop held. Taken back, the window stays as it was, but for
// the tests: the loop ended them before it asked.
int Setup_controller::ask_leave() {
    const Language language = settings_.language();
    Question_dialog dialog("DialogA", language, window_.get(), Question_dialog::With_cancel);
    dialog.set_note(Unwritten_note(window_->unwritten_groups(), language));
    dialog.exec();
    if (dialog.answer() != Question_dialog::Cancel) return dialog.answer();
    leaving_ = false;
    window_->reset_test_panels(window_->offline_edit());
    return Leave_cancel;
}

void Setup_controller::on_menu(const QString& item) {
    if (item == "Reset")
        ask_memory_reset();
    else if (item == "Ap")
        request_file(File_request_open);
    else if (item == "Sal")
        request_file(File_request_save);
    else if (item == "Econf")
        toggle_offline_edit();
    else if (item == "Nota")
        edit_report_notes();
    else if (item == "SConf")
        print_report();
}

void Setup_controller::print_report() {
    const Report_outcome outcome =
        Print_configuration_report(window_.get(), window_->language(), report_notes_);
    if (outcome.kind == Report_outcome::Not_printed) return;
    window_->show_outcome(Report_sent_text(outcome.kind == Report_outcome::Saved_as_pdf,
                                           outcome.where, window_->language()));
}

// The notes live with the window: only OK changes them.
void Setup_controller::edit_report_notes() {
    if (auto notes = Note::Ask(report_notes_, window_->language(), window_.get()))
        report_notes_ = *notes;
}

// The loop's file step takes it at the end of its next pass, offline too.
void Setup_controller::request_file(int request) {
    if (leaving_) return;
    // Until the flow ends (Form1_files), offline editing stays as the flow finds it.
    window_->set_file_flow_running(true);
    loop_->post([request](Setup_loop& loop) { loop.flags().File_request = request; });
    thread_->wake();
}

// Only with setup mode off, where the menu item is enabled: the window switches at once,
// the loop stops talking to the instrument from its next pass.
void Setup_controller::toggle_offline_edit() {
    const bool on = !window_->offline_edit();
    window_->show_offline_edit(on);
    loop_->post([on](Setup_loop& loop) { loop.flags().Offline_edit = on; });
    thread_->wake();
}

// The access code is judged here; the reset itself goes out from the loop's next online pass.
void Setup_controller::ask_memory_reset() {
    Password_dialog dialog(
        settings_.language(),
        [](const QString& typed) { return Access_code_accepted(typed.toStdString()); },
        window_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string code = dialog.Reset_code().toStdString();
    loop_->post([code](Setup_loop& loop) { loop.Grant_memory_reset(code); });
}

void Setup_controller::on_line_unavailable(int problem, const QString& reason) {
    const Language language = settings_.language();
    window_->statusBar()->showMessage(Line_status_text(
        settings_.Com_number, device_, static_cast<Port_problem>(problem), reason, language));
}

void Setup_controller::on_line_available() {
    window_->statusBar()->clearMessage();
}

void Setup_controller::on_pass_failed(const QString& what) {
    const Language language = settings_.language();
    window_->statusBar()->showMessage(Ui_text("Msg.pass_failed", language).arg(what));
}

} // namespace rz
