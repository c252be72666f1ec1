#pragma once
// The monitor window while it is loaded: its load step (prog.ini, the captions), its
// activation (Strum.ini, then the polling cycle on the exchange thread) and the handlers of
// its controls. The handlers only pass requests to the cycle; the cycle's results come back
// as one batch of cell texts per pass. The controller never deletes itself; it tells the
// application what the user asked for once the exchange thread has let go of the port.

#include <QObject>
#include <functional>
#include <memory>

#include "core/shared_state.h"
#include "link/serial_link.h"
#include "monitor/monitor_board.h"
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

    Form2* window() const { return window_.get(); }
    bool Flag_errore() const { return flag_errore_; }
    int passes() const;

signals:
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

    Shared_state& state_;
    const Prog_settings settings_;
    QString folder_;
    QString device_;
    bool flag_errore_ = false;
    bool leaving_ = false;
    std::function<void()> after_leaving_;
    std::unique_ptr<Form2> window_;
    Serial_link link_;
    Monitor_board board_;
    std::unique_ptr<Polling_cycle> cycle_;
    std::unique_ptr<Monitor_loop> loop_;
    // Last, so that it is stopped first: nothing the thread uses goes before it.
    std::unique_ptr<Exchange_thread> thread_;
};

} // namespace rz
