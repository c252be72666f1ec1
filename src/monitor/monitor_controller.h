#pragma once
// The monitor window while it is loaded: its load step (prog.ini, the port, the language),
// its activation (Strum.ini, then passes of the polling cycle one after the other) and the
// handlers of its controls. It never deletes itself; it tells the application what the user
// asked for, and the application replaces it between passes.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/shared_state.h"
#include "link/serial_link.h"
#include "monitor/polling_cycle.h"

class QEventLoop;

namespace rz {

class Form2;

class Monitor_controller : public QObject {
    Q_OBJECT
public:
    Monitor_controller(Shared_state& state, QString folder, QObject* parent = nullptr);
    ~Monitor_controller() override;

    // Load step: prog.ini, the port (with the wrong-port message), the captions. Then the
    // window is shown and polling starts at once.
    void load_and_show();

    Form2* window() const { return window_.get(); }
    Polling_cycle& cycle() { return *cycle_; }
    bool Flag_errore() const { return flag_errore_; }
    int passes() const { return passes_; }

signals:
    void setup_requested(int address);
    void options_requested(bool language_dialog);
    void about_requested();
    void quit_requested();

private:
    void activate();
    void run_one_pass();
    void schedule_pass(int delay_ms);
    void leave(std::function<void()> then);
    void save_strum_ini();
    void on_double_click(int address);
    void pause(int ms);

    Shared_state& state_;
    QString folder_;
    Serial_link link_;
    std::unique_ptr<Form2> window_;
    std::unique_ptr<Polling_cycle> cycle_;
    QTimer next_pass_;
    bool flag_errore_ = false;
    bool in_pass_ = false;
    bool leaving_ = false;
    std::function<void()> after_pass_;
    QEventLoop* pause_loop_ = nullptr;
    int passes_ = 0;
};

} // namespace rz
