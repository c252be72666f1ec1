#pragma once
// The setup window while it is open: its load step, the setup loop on the exchange thread,
// and the handlers of its controls. Handlers change the window at once and hand the loop
// its part as a request; the loop's results come back as one batch a pass. The controller
// tells the application when the window was left and the thread has let go of the port.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;

#include "core/shared_state.h"
#include "link/named_link.h"
#include "settings/journal_sink.h"
#include "settings/prog_settings.h"
#include "settings/session_journal.h"

namespace rz {

class Exchange_thread;
class Form1;
class Form1_files;
class Setup_board;
class Setup_line_loop;
class Setup_loop;
struct Setup_batch;

class Setup_controller : public QObject {
    Q_OBJECT
public:
    Setup_controller(Shared_state& state, Prog_settings settings, QString folder,
                     QObject* parent = nullptr);
    ~Setup_controller() override;

    // Load step and activation: the window for Current_addr, the port opened by the thread.
    void load_and_show();

    Form1* window() const { return window_.get(); }
    // Before the load step: where the frames on the line are recorded.
    void set_tap(Line_tap* tap) { link_.set_tap(tap); }
    // Before the load step: where every write of the window is journaled.
    void set_journal(Journal_sink* journal) { journal_ = journal; }
    // Passes the loop has made so far.
    int passes() const;
    // The writes of this session so far, as the report prints them.
    Session_writes session_writes() const;

signals:
    // The window was left; the port is closed.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const Setup_batch& batch);
    void toggle_setup_mode();
    bool unsent_changes_settled();
    void on_tab_changed(int left, int shown);
    void leave();
    int ask_leave();
    void ask_memory_reset();
    void on_menu(const QString& item);
    void request_file(int request);
    void toggle_offline_edit();
    void edit_report_notes();
    void print_report();
    void connect_calibration();
    void connect_tests();
    void zero_calibration();
    void span_calibration();
    std::function<bool()> unstable_question();
    void new_configuration();
    void on_line_unavailable(int problem, const QString& reason);
    void on_line_available();
    void on_pass_failed(const QString& what);

    Shared_state& state_;
    const Prog_settings settings_;
    // The notes the report was last printed with, while the window is open.
    std::string report_notes_;
    QString folder_;
    QString device_;
    Journal_sink* journal_ = nullptr;
    // This session's writes for the report; they go on to journal_.
    std::unique_ptr<Session_journal> session_journal_;
    bool setup_mode_ = false; // the window's own Fl_setup, as the loop gets it by request
    bool leaving_ = false;
    long long old_capac_ = 0; // `Old_Capac`: the capacity when its field took the focus
    QLineEdit* capac_ = nullptr;
    std::unique_ptr<Form1> window_;
    Named_link link_;
    std::unique_ptr<Setup_board> board_;
    std::unique_ptr<Setup_loop> loop_;
    std::unique_ptr<Setup_line_loop> line_loop_;
    std::unique_ptr<Form1_files> files_;
    // Last, so that it is stopped first: nothing the thread uses goes before it.
    std::unique_ptr<Exchange_thread> thread_;
};

} // namespace rz
